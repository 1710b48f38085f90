#pragma once
// A file layer for SQLite that sits over the default one and breaks on purpose: the n-th write,
// sync, lock, unlock, open or delete fails, a write stops halfway, the disk fills up, or the power
// goes. While it lives it is the default layer, so anything that opens a database without naming
// a layer goes through it; the previous default comes back when it goes.
//
// Counting starts at arm(): open the database first, then arm the fault for the operation under
// test, so the n-th call is the n-th call of that operation.
#include <sqlite3.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace test_support {

class FaultVfs {
 public:
  enum class Fault {
    None,
    Write,       // the n-th write writes nothing and fails
    ShortWrite,  // the n-th write writes its first half and fails
    DiskFull,    // the n-th write writes its first half, it and every later write answer full
    Sync,        // the n-th sync fails
    Lock,        // the n-th lock request fails
    Unlock,      // the n-th unlock request fails
    Open,        // the n-th file open fails
    Delete,      // the n-th delete fails
    Read,        // the n-th read fails
    ShortRead,   // the n-th read gets its first half, the rest zeros, and says it was short
    PowerCut,    // from the n-th write, truncation, sync or delete on, the device is gone
  };

  static constexpr const char* kName = "marrowfen-fault";

  FaultVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    if (!real_) throw std::runtime_error("no default SQLite file layer");
    vfs_.iVersion = 2;
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    vfs_.mxPathname = real_->mxPathname;
    vfs_.zName = kName;
    vfs_.pAppData = this;
    vfs_.xOpen = &FaultVfs::open;
    vfs_.xDelete = &FaultVfs::remove;
    vfs_.xAccess = [](sqlite3_vfs* v, const char* name, int flags, int* out) {
      return self(v)->real_->xAccess(self(v)->real_, name, flags, out);
    };
    vfs_.xFullPathname = [](sqlite3_vfs* v, const char* name, int size, char* out) {
      return self(v)->real_->xFullPathname(self(v)->real_, name, size, out);
    };
    vfs_.xDlOpen = [](sqlite3_vfs* v, const char* name) {
      return self(v)->real_->xDlOpen(self(v)->real_, name);
    };
    vfs_.xDlError = [](sqlite3_vfs* v, int size, char* out) {
      self(v)->real_->xDlError(self(v)->real_, size, out);
    };
    vfs_.xDlSym = [](sqlite3_vfs* v, void* handle, const char* name) {
      return self(v)->real_->xDlSym(self(v)->real_, handle, name);
    };
    vfs_.xDlClose = [](sqlite3_vfs* v, void* handle) {
      self(v)->real_->xDlClose(self(v)->real_, handle);
    };
    vfs_.xRandomness = [](sqlite3_vfs* v, int size, char* out) {
      return self(v)->real_->xRandomness(self(v)->real_, size, out);
    };
    vfs_.xSleep = [](sqlite3_vfs* v, int micros) {
      return self(v)->real_->xSleep(self(v)->real_, micros);
    };
    vfs_.xCurrentTime = [](sqlite3_vfs* v, double* out) {
      return self(v)->real_->xCurrentTime(self(v)->real_, out);
    };
    vfs_.xGetLastError = [](sqlite3_vfs* v, int size, char* out) {
      return self(v)->real_->xGetLastError(self(v)->real_, size, out);
    };
    vfs_.xCurrentTimeInt64 = [](sqlite3_vfs* v, sqlite3_int64* out) {
      return self(v)->real_->xCurrentTimeInt64(self(v)->real_, out);
    };
    if (sqlite3_vfs_register(&vfs_, 1) != SQLITE_OK) {
      throw std::runtime_error("cannot register the fault file layer");
    }
  }
  ~FaultVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FaultVfs(const FaultVfs&) = delete;
  FaultVfs& operator=(const FaultVfs&) = delete;

  // The n-th (from 1) operation of the fault's kind from now on fails.
  void arm(Fault fault, int n) {
    fault_ = fault;
    target_ = n;
    fired_ = false;
    halfWritten_ = false;
    counted_ = 0;
    for (auto& [path, file] : files_) file.forgetUnsynced(path);
  }
  void disarm() { fault_ = Fault::None; }
  // The power goes now, between two operations.
  void cutPowerNow() {
    fault_ = Fault::PowerCut;
    fired_ = true;
  }
  // The armed fault has happened.
  bool fired() const { return fired_; }
  // Operations of the armed kind seen since arm().
  int counted() const { return counted_; }

  // After a PowerCut has fired and every connection is closed: puts on disk what a device could
  // hold after losing power then. Each file keeps what its last sync made durable, plus some of
  // the writes since then (chosen by `seed`, each maybe cut short at a sector); a file
  // deleted without syncing its folder comes back as it was last synced, a file never synced
  // since it was made disappears.
  void applyPowerCut(uint32_t seed) {
    std::mt19937 random(seed);
    for (auto& [path, file] : files_) {
      std::error_code ec;
      if (!file.durable) {
        std::filesystem::remove(path, ec);
        continue;
      }
      std::string content = *file.durable;
      if (file.present) {
        for (const auto& change : file.unsynced) {
          if (random() % 2 == 0) continue;
          std::string bytes = change.bytes;
          size_t sectors = bytes.size() / 512;
          if (sectors > 1 && random() % 4 == 0) bytes.resize(random() % sectors * 512);
          if (change.truncate) {
            content.resize(change.offset);
          } else {
            if (content.size() < change.offset + bytes.size()) {
              content.resize(change.offset + bytes.size());
            }
            content.replace(change.offset, bytes.size(), bytes);
          }
        }
      }
      std::ofstream out(path, std::ios::binary | std::ios::trunc);
      out << content;
    }
    files_.clear();
  }

 private:
  struct Change {
    bool truncate = false;
    size_t offset = 0;
    std::string bytes;
  };
  // What this layer knows of one file's life, for a power cut.
  struct Tracked {
    std::optional<std::string> durable;  // none: would not survive a power cut
    bool present = true;
    std::vector<Change> unsynced;
    void forgetUnsynced(const std::string& path) {
      unsynced.clear();
      durable = present ? std::optional<std::string>(readAll(path)) : std::nullopt;
    }
  };

  struct File {
    sqlite3_file base;
    FaultVfs* owner;
    const std::string* path;  // the key of owner->files_; none for a file without a name
    sqlite3_file* real;
  };

  static FaultVfs* self(sqlite3_vfs* v) { return static_cast<FaultVfs*>(v->pAppData); }
  static File* cast(sqlite3_file* f) { return reinterpret_cast<File*>(f); }

  static std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Counts one operation of `kind` and says whether it is the one to fail.
  bool strikes(Fault kind) {
    if (fault_ == Fault::PowerCut && fired_) return true;
    bool powerOp = fault_ == Fault::PowerCut && (kind == Fault::Write || kind == Fault::Sync ||
                                                 kind == Fault::Delete || kind == Fault::PowerCut);
    if (fault_ == Fault::DiskFull && kind == Fault::Write && fired_) return true;
    bool counts =
        powerOp || kind == fault_ ||
        ((fault_ == Fault::ShortWrite || fault_ == Fault::DiskFull) && kind == Fault::Write);
    if (!counts || fired_) return false;
    if (++counted_ != target_) return false;
    fired_ = true;
    return true;
  }

  static int open(sqlite3_vfs* v, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    FaultVfs* me = self(v);
    File* file = cast(f);
    file->owner = me;
    file->path = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->base.pMethods = nullptr;
    if (me->strikes(Fault::Open)) return SQLITE_CANTOPEN;
    std::error_code ec;
    bool existed = name && std::filesystem::exists(name, ec);
    int rc = me->real_->xOpen(me->real_, name, file->real, flags, outFlags);
    if (file->real->pMethods) file->base.pMethods = &kMethods;
    if (rc == SQLITE_OK && name) {
      auto [it, fresh] = me->files_.try_emplace(name);
      Tracked& t = it->second;
      // A file made again after a delete keeps what the delete left durable until it is synced.
      if (fresh) t.durable = existed ? std::optional<std::string>(readAll(name)) : std::nullopt;
      if (fresh || !t.present) t.unsynced.clear();
      t.present = true;
      file->path = &it->first;
    }
    return rc;
  }

  static int remove(sqlite3_vfs* v, const char* name, int syncDir) {
    FaultVfs* me = self(v);
    if (me->strikes(Fault::Delete)) return SQLITE_IOERR_DELETE;
    int rc = me->real_->xDelete(me->real_, name, syncDir);
    if (rc == SQLITE_OK) {
      auto it = me->files_.find(name);
      if (it != me->files_.end()) {
        it->second.present = false;
        it->second.unsynced.clear();
        if (syncDir) it->second.durable.reset();
      }
    }
    return rc;
  }

  Tracked* tracked(File* file) { return file->path ? &files_[*file->path] : nullptr; }

  static int close(sqlite3_file* f) {
    File* file = cast(f);
    int rc = file->real->pMethods->xClose(file->real);
    return rc;
  }
  static int read(sqlite3_file* f, void* out, int size, sqlite3_int64 offset) {
    File* file = cast(f);
    FaultVfs* me = file->owner;
    if (me->strikes(Fault::Read)) return SQLITE_IOERR_READ;
    if (me->strikes(Fault::ShortRead)) {
      int rc = file->real->pMethods->xRead(file->real, out, size / 2, offset);
      std::memset(static_cast<char*>(out) + size / 2, 0, static_cast<size_t>(size - size / 2));
      return rc == SQLITE_OK || rc == SQLITE_IOERR_SHORT_READ ? SQLITE_IOERR_SHORT_READ : rc;
    }
    return file->real->pMethods->xRead(file->real, out, size, offset);
  }
  static int write(sqlite3_file* f, const void* data, int size, sqlite3_int64 offset) {
    File* file = cast(f);
    FaultVfs* me = file->owner;
    if (me->strikes(Fault::Write)) {
      bool partial = me->fault_ == Fault::ShortWrite || me->fault_ == Fault::DiskFull;
      // Half of the failing write reaches the file; on a full disk nothing after it does.
      if (partial && !me->halfWritten_ && size > 1) {
        file->real->pMethods->xWrite(file->real, data, size / 2, offset);
        me->halfWritten_ = true;
      }
      return me->fault_ == Fault::DiskFull ? SQLITE_FULL : SQLITE_IOERR_WRITE;
    }
    int rc = file->real->pMethods->xWrite(file->real, data, size, offset);
    if (rc == SQLITE_OK) {
      if (Tracked* t = me->tracked(file)) {
        t->unsynced.push_back({false, static_cast<size_t>(offset),
                               std::string(static_cast<const char*>(data), size)});
      }
    }
    return rc;
  }
  static int truncate(sqlite3_file* f, sqlite3_int64 size) {
    File* file = cast(f);
    FaultVfs* me = file->owner;
    if (me->strikes(Fault::PowerCut)) return SQLITE_IOERR_TRUNCATE;
    int rc = file->real->pMethods->xTruncate(file->real, size);
    if (rc == SQLITE_OK) {
      if (Tracked* t = me->tracked(file)) {
        t->unsynced.push_back({true, static_cast<size_t>(size), {}});
      }
    }
    return rc;
  }
  static int sync(sqlite3_file* f, int flags) {
    File* file = cast(f);
    FaultVfs* me = file->owner;
    if (me->strikes(Fault::Sync)) return SQLITE_IOERR_FSYNC;
    int rc = file->real->pMethods->xSync(file->real, flags);
    if (rc == SQLITE_OK) {
      if (Tracked* t = me->tracked(file)) t->forgetUnsynced(*file->path);
    }
    return rc;
  }
  static int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    File* file = cast(f);
    return file->real->pMethods->xFileSize(file->real, size);
  }
  static int lock(sqlite3_file* f, int level) {
    File* file = cast(f);
    if (file->owner->strikes(Fault::Lock)) return SQLITE_IOERR_LOCK;
    return file->real->pMethods->xLock(file->real, level);
  }
  static int unlock(sqlite3_file* f, int level) {
    File* file = cast(f);
    if (file->owner->strikes(Fault::Unlock)) return SQLITE_IOERR_UNLOCK;
    return file->real->pMethods->xUnlock(file->real, level);
  }
  static int checkReservedLock(sqlite3_file* f, int* out) {
    File* file = cast(f);
    return file->real->pMethods->xCheckReservedLock(file->real, out);
  }
  static int fileControl(sqlite3_file* f, int op, void* arg) {
    File* file = cast(f);
    return file->real->pMethods->xFileControl(file->real, op, arg);
  }
  static int sectorSize(sqlite3_file* f) {
    File* file = cast(f);
    return file->real->pMethods->xSectorSize(file->real);
  }
  static int deviceCharacteristics(sqlite3_file* f) {
    File* file = cast(f);
    return file->real->pMethods->xDeviceCharacteristics(file->real);
  }
  static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    File* file = cast(f);
    return file->real->pMethods->xShmMap(file->real, page, size, extend, out);
  }
  static int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    File* file = cast(f);
    return file->real->pMethods->xShmLock(file->real, offset, n, flags);
  }
  static void shmBarrier(sqlite3_file* f) {
    File* file = cast(f);
    file->real->pMethods->xShmBarrier(file->real);
  }
  static int shmUnmap(sqlite3_file* f, int deleteFlag) {
    File* file = cast(f);
    return file->real->pMethods->xShmUnmap(file->real, deleteFlag);
  }

  // Version 2: no memory-mapped reads, so every page goes through read().
  static constexpr sqlite3_io_methods kMethods = {2,
                                                  &close,
                                                  &read,
                                                  &write,
                                                  &truncate,
                                                  &sync,
                                                  &fileSize,
                                                  &lock,
                                                  &unlock,
                                                  &checkReservedLock,
                                                  &fileControl,
                                                  &sectorSize,
                                                  &deviceCharacteristics,
                                                  &shmMap,
                                                  &shmLock,
                                                  &shmBarrier,
                                                  &shmUnmap,
                                                  nullptr,
                                                  nullptr};

  sqlite3_vfs vfs_{};
  sqlite3_vfs* real_ = nullptr;
  Fault fault_ = Fault::None;
  int target_ = 0;
  int counted_ = 0;
  bool fired_ = false;
  bool halfWritten_ = false;
  std::map<std::string, Tracked> files_;
};

}  // namespace test_support
