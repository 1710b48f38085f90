/*
 * Numbers each share, writes it to a folder of its own and tracks which one is on the open sheet.
 * share() closes an open sheet, builds the folder under a temporary name, renames it, and only
 * then records the item and tells the listener. cancel() marks the item and keeps it in the list.
 * The open sheet is an index into that list, so it stays valid as the list grows.
 */
#include "engine/platform/share_sheet.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>

#include "engine/core/log.h"

namespace engine {

namespace {

// Four digits are a minimum: 7 gives "0007", 12345 gives "12345".
std::string folderName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "%04d", number);
  return name;
}

bool writeText(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  // Checked after close(), so a failure while flushing the last bytes counts too.
  return static_cast<bool>(out);
}

std::string oneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

}  // namespace

std::string_view outcomeName(ShareItem::Outcome outcome) {
  return outcome == ShareItem::Outcome::Open ? "open" : "cancelled";
}

ShareSheet::ShareSheet(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

// After the highest folder already there, so shares of earlier runs are never written over.
int ShareSheet::nextNumber() const {
  // This run's last number is the floor, so numbers keep rising even if the folders are gone or
  // cannot be listed.
  int highest = items_.empty() ? 0 : items_.back().number;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(folder(), ec), end; !ec && it != end;
       it.increment(ec)) {
    std::string name = it->path().filename().string();
    int number = 0;
    auto [last, problem] = std::from_chars(name.data(), name.data() + name.size(), number);
    // The whole name must be a number: with 0001, 0007 and .0008.partial present, the highest is 7
    // and the next share is 8.
    if (problem == std::errc() && last == name.data() + name.size())
      highest = std::max(highest, number);
  }
  return highest + 1;
}

int ShareSheet::share(std::string text, std::string link, const std::filesystem::path& image) {
  if (open_) cancel();
  ShareItem item;
  item.number = nextNumber();
  item.text = std::move(text);
  item.link = std::move(link);
  item.sourceImage = image;
  item.folder = folder() / folderName(item.number);

  // Written beside the final folder and renamed into place, so a share is all there or absent.
  std::error_code ec;
  std::filesystem::path partial = folder() / ("." + folderName(item.number) + ".partial");
  // Clears what an interrupted share may have left under this name; otherwise its files would be
  // renamed into the new share.
  std::filesystem::remove_all(partial, ec);
  std::filesystem::create_directories(partial, ec);
  bool ok = !ec && writeText(partial / "text.txt", item.text) &&
            writeText(partial / "link.txt", item.link);
  if (ok && !image.empty()) {
    if (std::filesystem::is_regular_file(image, ec)) {
      std::filesystem::copy_file(image, partial / image.filename(),
                                 std::filesystem::copy_options::overwrite_existing, ec);
      if (ec) ok = false;
      item.image = item.folder / image.filename();
    } else {
      log().warning("share: the picture " + image.string() + " is missing; shared without it");
    }
  }
  // The rename sets `ec` anew, so an error left from looking for a missing picture does not fail
  // the share.
  if (ok) std::filesystem::rename(partial, item.folder, ec);
  if (!ok || ec) {
    log().error("share: could not write " + item.folder.string() +
                (ec ? " (" + ec.message() + ")" : std::string()));
    std::filesystem::remove_all(partial, ec);
    return 0;
  }
  log().info("share >- " + folderName(item.number) + ": " + oneLine(item.text) + " " + item.link +
             (item.image.empty() ? std::string() : " with " + item.image.string()));
  items_.push_back(std::move(item));
  open_ = items_.size() - 1;
  notify();
  return items_.back().number;
}

void ShareSheet::cancel() {
  if (!open_) return;
  ShareItem& item = items_[*open_];
  item.outcome = ShareItem::Outcome::Cancelled;
  // Cleared before notify(), so a listener that calls open() already sees the sheet closed.
  open_.reset();
  log().info("share closed >- " + folderName(item.number) + " " +
             std::string(outcomeName(item.outcome)));
  notify();
}

// The pointer holds only until the next share, which may move the items.
const ShareItem* ShareSheet::open() const { return open_ ? &items_[*open_] : nullptr; }

}  // namespace engine
