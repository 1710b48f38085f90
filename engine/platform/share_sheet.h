#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One thing handed to the share sheet.
struct ShareItem {
  enum class Outcome { Open, Cancelled };

  int number = 0;                     // 1, 2, ... across runs: the folder shares/0001, ...
  std::string text;                   // the message
  std::string link;                   // the address shared beside it
  std::filesystem::path sourceImage;  // the picture as handed over
  std::filesystem::path folder;       // where the share was written
  std::filesystem::path image;        // the copy of the picture in `folder`; empty without one
  Outcome outcome = Outcome::Open;
};
std::string_view outcomeName(ShareItem::Outcome outcome);

// The device's share sheet in desktop form. A share writes its text, link and a copy of its
// picture into the data folder's shares/NNNN/ (text.txt, link.txt and the picture under its own
// name; the folder appears whole or not at all), logs it, and opens the sheet, which the game
// draws as an overlay (ShareOverlay) until the player closes it. Closing without choosing an app
// is a cancel; the stand-in has no apps to choose, so every share ends cancelled, as on a phone
// whose player backs out of the sheet.
class ShareSheet {
 public:
  static constexpr const char* kFolderName = "shares";

  explicit ShareSheet(std::filesystem::path dataDir);

  // Shares text, link and the picture at `image` (which may be missing: the share goes on
  // without it, and that is logged). A sheet still open is closed first, as cancelled. Answers
  // the new item's number, 0 when nothing could be written (the sheet then stays closed).
  int share(std::string text, std::string link, const std::filesystem::path& image);
  // The player closes the sheet; nothing happens when none is open.
  void cancel();

  // The item on the open sheet; none when the sheet is closed.
  const ShareItem* open() const;
  // Every share of this run, oldest first.
  const std::vector<ShareItem>& items() const { return items_; }
  std::filesystem::path folder() const { return dataDir_ / kFolderName; }

  // Called after the sheet opens or closes (the overlay follows it).
  void setChangeListener(std::function<void()> listener) { changed_ = std::move(listener); }

 private:
  int nextNumber() const;
  void notify() {
    if (changed_) changed_();
  }

  std::filesystem::path dataDir_;
  std::vector<ShareItem> items_;
  std::optional<size_t> open_;
  std::function<void()> changed_;
};

}  // namespace engine
