#include "game/scenes/savebroken/SaveGuard.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "engine/core/context.h"
#include "engine/core/local_clock.h"
#include "engine/core/log.h"
#include "engine/core/scene_manager.h"
#include "engine/platform/prefs_store.h"
#include "game/data/DataError.h"
#include "game/data/dDataBeetle.h"

namespace fs = std::filesystem;

std::string SaveGuard::wanted;

namespace {

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Where a scene load goes: the panel while the record cannot be read.
std::string gate(engine::Context& c, const std::string& requested) {
  if (requested == SaveGuard::kScene || !c.scenes || !c.scenes->exists(SaveGuard::kScene))
    return requested;
  std::optional<std::string> problem = SaveGuard::Problem(c);
  if (!problem) return requested;
  engine::log().warning("saved record >- cannot be read: " + *problem);
  SaveGuard::wanted = requested;
  SaveGuard::KeepCopy(c);
  return SaveGuard::kScene;
}

}  // namespace

void SaveGuard::Install(engine::Context* context) {
  wanted.clear();
  if (!context || !context->scenes) return;
  engine::Context* c = context;
  context->scenes->setLoadGate([c](const std::string& requested) { return gate(*c, requested); });
}

std::optional<std::string> SaveGuard::Problem(engine::Context& c) {
  if (!c.prefs) return std::nullopt;
  try {
    DataMng::Load<dDataBeetle>();
  } catch (const DataError& error) {
    return std::string(error.what());
  }
  return std::nullopt;
}

fs::path SaveGuard::KeepCopy(engine::Context& c) {
  if (!c.prefs || c.prefs->file().empty()) return {};
  std::optional<std::string> bytes = c.prefs->storedBytes(kKey);
  if (!bytes) return {};
  fs::path folder = c.prefs->file().parent_path();
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    if (entry.path().filename().string().rfind(kCopyPrefix, 0) != 0) continue;
    if (entry.file_size(ec) == bytes->size() && readAll(entry.path()) == *bytes)
      return entry.path();
  }
  std::string stamp = c.clock ? c.clock->format("yyyyMMdd-HHmmss") : "undated";
  fs::path file = folder / (kCopyPrefix + stamp + ".txt");
  for (int n = 2; fs::exists(file, ec); ++n)
    file = folder / (kCopyPrefix + stamp + "-" + std::to_string(n) + ".txt");
  {
    std::ofstream out(file, std::ios::binary);
    out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    out.close();
    if (out) {
      engine::log().info("saved record >- unreadable text copied to " + file.string());
      return file;
    }
  }
  engine::log().error("saved record >- cannot copy the unreadable text to " + file.string());
  fs::remove(file, ec);
  return {};
}
