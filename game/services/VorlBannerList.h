#pragma once
#include <cstddef>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Settings;
}

// The cross-promotion banner list: where it is downloaded from, how its tag format reads, and the
// one list of entries that the download worker fills and every banner of the run reads.
//
// The list format is a run of "<banner>" records holding "<type>", "<bntype>", "<title>",
// "<image>", "<link>" and "<pkgname>" fields; it is read by tag search, not as XML: a field's
// value is the text between the first opening tag in the record and the next closing tag after
// it, as it stands (not trimmed, no entities decoded).
class VorlBannerList {
 public:
  // An entry as banners use it: "type", "bntype", "title", "image" and "link".
  using Entry = std::map<std::string, std::string>;

  // Where a list comes from: its download address is base + file, and "{localhost}" in the
  // clips it lists stands for base.
  struct Source {
    std::string base;  // ends in "/"
    std::string file;
    std::string url() const { return base + file; }
  };

  struct Parsed {
    std::vector<Entry> entries;  // the records kept, in order, up to any error
    std::string error;           // empty when the text was read to its end
    bool ok() const { return error.empty(); }
  };

  static constexpr std::string_view kFolder = "VorlBanner/";
  static constexpr std::string_view kFile = "banner.xml";
  static constexpr std::string_view kPlatform = "android";
  static constexpr std::string_view kLocalhost = "{localhost}";

  // The two sources in the order they are tried: the web host ("bannerHost"), then the mirror
  // ("bannerMirrorHost" followed by "bannerMirrorFolder").
  static std::vector<Source> Sources(const engine::Settings& settings);

  // Reads a whole list text. Records for other platforms and records promoting `selfPackage`
  // are left out; "{localhost}" in a clip address becomes `base`. A record whose "</banner>" (or
  // a field whose closing tag) is missing ends the reading with an error; the records before it
  // are kept.
  static Parsed Parse(std::string_view text, std::string_view base, std::string_view selfPackage);

  // The shared list. Every operation takes the one lock, so the worker may append while the
  // main thread counts and reads.
  VorlBannerList() = default;
  VorlBannerList(const VorlBannerList& other);
  VorlBannerList& operator=(const VorlBannerList& other);
  VorlBannerList(std::vector<Entry> entries) : entries_(std::move(entries)) {}  // NOLINT

  void append(std::vector<Entry> entries);
  std::size_t count() const;
  std::optional<Entry> at(std::size_t index) const;
  // Counts the entries and reads the one `choose` picks from that count, under one lock; none
  // while the list is empty or when the pick is out of range.
  template <class Choose>
  std::optional<Entry> pick(Choose&& choose) const {
    std::lock_guard lock(mutex_);
    if (entries_.empty()) return std::nullopt;
    std::size_t index = choose(entries_.size());
    if (index >= entries_.size()) return std::nullopt;
    return entries_[index];
  }
  std::vector<Entry> entries() const;
  void clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Entry> entries_;
};
