#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace artgen {

enum class InsectKind { Beetle = 1, Stag = 2, Butterfly = 3 };

// One row of the insect master table, as far as its pictures need it.
struct InsectRow {
  std::string img;  // file stem of IMG_FILE: "Char/btl42.png" -> "btl42"
  InsectKind kind = InsectKind::Beetle;
  int rarity = 1;
  std::string name;  // the English type name, which hints at the species' looks
};

// One row of the skill master table.
struct SkillRow {
  int id = 0;
  std::string name;
  std::string icon;  // names "Sprites/waza/<icon>"; several skills may share one
};

// Rows of the comma-separated insect table; empty with a message in `error` when unreadable.
std::vector<InsectRow> readInsects(const std::filesystem::path& file, std::string& error);
// Rows of the tab-separated skill table.
std::vector<SkillRow> readSkills(const std::filesystem::path& file, std::string& error);

}  // namespace artgen
