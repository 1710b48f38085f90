/*
 * Turns the tagged text of a banner list into entries and keeps them in a list that threads can
 * share. Parse cuts the text into records, reads their fields with readField and filters them,
 * touching no shared state. Members that read or change an existing list hold mutex_ meanwhile,
 * and readers get copies, not references into the list.
 */
#include "game/services/VorlBannerList.h"

#include "engine/platform/settings.h"

namespace {

constexpr std::string_view kOpen = "<banner>";
constexpr std::string_view kClose = "</banner>";

// The value of one field of a record. A record without the opening tag gets an empty value (the
// filters then decide); an opening tag without its closing tag is a broken list.
bool readField(std::string_view record, std::string_view name, std::string& value,
               std::string& error) {
  std::string open = "<" + std::string(name) + ">";
  std::string close = "</" + std::string(name) + ">";
  size_t start = record.find(open);
  if (start == std::string_view::npos) {
    value.clear();
    return true;
  }
  // With the title tag at position 0 and Hop as its text, the value starts at 7, the closing tag
  // is found at 10, and 3 characters are copied.
  start += open.size();
  size_t end = record.find(close, start);
  if (end == std::string_view::npos) {
    error = "a record has " + open + " without " + close;
    return false;
  }
  value.assign(record.substr(start, end - start));
  return true;
}

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
  // The search resumes after the inserted text, so a replacement that itself contains `what` can't
  // be replaced again without end.
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
}

}  // namespace

std::vector<VorlBannerList::Source> VorlBannerList::Sources(const engine::Settings& settings) {
  std::string folder(kFolder);
  std::string file(kFile);
  return {
      {settings.get("bannerHost") + folder, file},
      {settings.get("bannerMirrorHost") + settings.get("bannerMirrorFolder") + folder, file},
  };
}

VorlBannerList::Parsed VorlBannerList::Parse(std::string_view text, std::string_view base,
                                             std::string_view selfPackage) {
  Parsed parsed;
  for (size_t open = text.find(kOpen); open != std::string_view::npos; open = text.find(kOpen)) {
    size_t start = open + kOpen.size();
    size_t end = text.find(kClose, start);
    if (end == std::string_view::npos) {
      parsed.error = "a record has <banner> without </banner>";
      return parsed;
    }
    std::string_view record = text.substr(start, end - start);
    static constexpr std::string_view kFields[] = {"type",  "bntype", "title",
                                                   "image", "link",   "pkgname"};
    Entry entry;
    // Indexing the entry creates the key even for a missing field, so a kept entry has all its
    // keys, some perhaps empty.
    for (std::string_view name : kFields)
      if (!readField(record, name, entry[std::string(name)], parsed.error)) return parsed;
    // Reading goes on after this record; a stray "</banner>" before it was text between records.
    text.remove_prefix(end + kClose.size());

    std::string package = std::move(entry["pkgname"]);
    entry.erase("pkgname");
    // A record with no type has an empty one and is dropped here; one with no package is kept
    // unless selfPackage is empty too.
    if (entry["type"] != kPlatform || package == selfPackage) continue;
    replaceAll(entry["image"], kLocalhost, base);
    parsed.entries.push_back(std::move(entry));
  }
  return parsed;
}

VorlBannerList::VorlBannerList(const VorlBannerList& other) : entries_(other.entries()) {}

VorlBannerList& VorlBannerList::operator=(const VorlBannerList& other) {
  if (this == &other) return *this;
  // Copied before this list is locked: two locks are never held at once, so two lists assigned to
  // each other on different threads can't deadlock.
  std::vector<Entry> copy = other.entries();
  std::lock_guard lock(mutex_);
  entries_ = std::move(copy);
  return *this;
}

void VorlBannerList::append(std::vector<Entry> entries) {
  // One lock covers the batch, so a reader sees all of it or none.
  std::lock_guard lock(mutex_);
  for (Entry& e : entries) entries_.push_back(std::move(e));
}

std::size_t VorlBannerList::count() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

std::optional<VorlBannerList::Entry> VorlBannerList::at(std::size_t index) const {
  std::lock_guard lock(mutex_);
  if (index >= entries_.size()) return std::nullopt;
  return entries_[index];
}

std::vector<VorlBannerList::Entry> VorlBannerList::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

void VorlBannerList::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}
