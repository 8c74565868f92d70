#include "platform/store/SharedObject.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/store/ValueCodec.h"
#include "runtime/Trace.h"

namespace platform {

namespace {

constexpr std::string_view kMagic = "FDSAVE1\n";

std::string errnoText() { return std::strerror(errno); }

uint64_t fnv1a(std::string_view s) {
  uint64_t h = 1469598103934665603ULL;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ULL;
  return h;
}

bool exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

void makeDirectories(const std::string& dir) {
  std::string partial;
  size_t pos = 0;
  while (pos != std::string::npos) {
    pos = dir.find('/', pos + 1);
    partial = dir.substr(0, pos);
    if (partial.empty()) continue;
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST)
      throw SharedObjectError("Cannot create the save folder " + partial + ": " + errnoText());
  }
}

// What a path holds that is not a regular file, for the reports.
const char* nonRegular(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a regular file";
}

// The file's whole content; false when it cannot be read or is not a regular file of at most
// SharedObject::MAX_FILE_BYTES (a named pipe is never waited on, a device never read).
bool readFile(const std::string& path, std::string& out, std::string& why) {
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    why = errnoText();
    return false;
  }
  struct stat st;
  if (::fstat(fd, &st) != 0) {
    why = errnoText();
    ::close(fd);
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    why = std::string("it is ") + nonRegular(st.st_mode) + ", not a save file";
    ::close(fd);
    return false;
  }
  const auto tooLarge = [&](uint64_t size) {
    why = "it is " + std::to_string(size) + " bytes, larger than a save can be (" +
          std::to_string(SharedObject::MAX_FILE_BYTES) + ")";
    ::close(fd);
    return false;
  };
  if (static_cast<uint64_t>(st.st_size) > SharedObject::MAX_FILE_BYTES) return tooLarge(st.st_size);
  out.clear();
  out.reserve(static_cast<size_t>(st.st_size));
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      why = errnoText();
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    // A file that grows while it is read stops at the same limit.
    if (out.size() + static_cast<size_t>(n) > SharedObject::MAX_FILE_BYTES) return tooLarge(out.size() + n);
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

// The fields of a slot file's content; throws ValueCodecError when it is not a whole, intact slot.
rt::MapPtr parseSlot(std::string_view content) {
  if (content.substr(0, kMagic.size()) != kMagic) throw ValueCodecError("not a save file");
  size_t pos = kMagic.size();
  size_t eol = content.find('\n', pos);
  if (eol == std::string_view::npos || eol - pos != 16) throw ValueCodecError("no checksum");
  uint64_t sum = std::strtoull(std::string(content.substr(pos, 16)).c_str(), nullptr, 16);
  std::string_view body = content.substr(eol + 1);
  if (fnv1a(body) != sum) throw ValueCodecError("checksum mismatch (truncated or damaged)");
  size_t at = 0;
  rt::Value v = decodeValue(body, at);
  if (at != body.size()) throw ValueCodecError("trailing bytes after the fields");
  if (!v.isMap()) throw ValueCodecError("fields are not a map");
  return v.asMap();
}

// A new name beside the file that no file has yet: `path` + `tag` + the date and time (+ "-n").
std::string setAsideName(const std::string& path, const char* tag = ".damaged-") {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::string base = path + tag + stamp;
  std::string candidate = base;
  for (int i = 1; exists(candidate); ++i) candidate = base + "-" + std::to_string(i);
  return candidate;
}

void writeAll(int fd, std::string_view bytes, const std::string& path) {
  size_t done = 0;
  while (done < bytes.size()) {
    size_t chunk = std::min<size_t>(bytes.size() - done, 4096);
    ssize_t n = ::write(fd, bytes.data() + done, chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      throw SharedObjectError("Cannot write " + path + ": " + errnoText());
    }
    done += static_cast<size_t>(n);
    if (SharedObject::writeProbe) SharedObject::writeProbe(done);
  }
}

// Writes `tmp` anew with these bytes and syncs it; on any failure it is removed and SharedObjectError thrown.
void writeSynced(const std::string& tmp, std::string_view content) {
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) throw SharedObjectError("Cannot create " + tmp + ": " + errnoText());
  try {
    writeAll(fd, content, tmp);
    if (::fsync(fd) != 0) throw SharedObjectError("Cannot sync " + tmp + ": " + errnoText());
  } catch (...) {
    ::close(fd);
    ::unlink(tmp.c_str());
    throw;
  }
  if (::close(fd) != 0) {
    ::unlink(tmp.c_str());
    throw SharedObjectError("Cannot close " + tmp + ": " + errnoText());
  }
}

void syncDirectory(const std::string& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) throw SharedObjectError("Cannot open the save folder " + dir + ": " + errnoText());
  int rc = ::fsync(fd);
  int err = errno;
  ::close(fd);
  if (rc != 0 && err != EINVAL) {
    errno = err;
    throw SharedObjectError("Cannot sync the save folder " + dir + ": " + errnoText());
  }
}

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Makes `to` a copy of the regular file `from` (never of a link), with its modification time: a hard link when the
// file system allows it, else a byte copy. A `to` that already is `from` (a hard link of it) already holds it.
void keepBackup(const std::string& from, const std::string& to) {
  struct stat src, dst;
  if (::stat(from.c_str(), &src) != 0) throw SharedObjectError("Cannot read " + from + " for its backup: " + errnoText());
  if (::lstat(to.c_str(), &dst) == 0 && S_ISREG(dst.st_mode) && sameFile(src, dst)) return;
  std::string tmp = to + ".tmp";
  ::unlink(tmp.c_str());
  if (::link(from.c_str(), tmp.c_str()) != 0) {
    std::string content, why;
    if (!readFile(from, content, why)) throw SharedObjectError("Cannot read " + from + " for its backup: " + why);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) throw SharedObjectError("Cannot create " + tmp + ": " + errnoText());
    try {
      writeAll(fd, content, tmp);
    } catch (...) {
      ::close(fd);
      ::unlink(tmp.c_str());
      throw;
    }
    // The copy keeps the saved file's time, so that it never looks newer than the save written after it.
    const struct timespec times[2] = {src.st_atim, src.st_mtim};
    ::futimens(fd, times);
    ::fsync(fd);
    ::close(fd);
  }
  if (::rename(tmp.c_str(), to.c_str()) != 0) {
    std::string err = errnoText();
    ::unlink(tmp.c_str());
    throw SharedObjectError("Cannot keep the backup " + to + ": " + err);
  }
}

// A file's modification time as local date and time, for the reports.
std::string whenSaved(const struct stat& st) {
  char text[32];
  std::tm tm{};
  localtime_r(&st.st_mtim.tv_sec, &tm);
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
  return text;
}

bool later(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

// The backup was written after the slot: a slot put back by hand, or a clock set back.
bool backupIsNewer(const std::string& path, const std::string& backup, struct stat& slotStat, struct stat& bakStat) {
  return ::stat(path.c_str(), &slotStat) == 0 && ::stat(backup.c_str(), &bakStat) == 0 && S_ISREG(bakStat.st_mode) &&
         !sameFile(slotStat, bakStat) && later(bakStat.st_mtim, slotStat.st_mtim);
}

// The mark beside a slot whose file was written from a slot that failed the game's checks (a write of one field
// into such a slot's fields): the checksums of those files, one a line. It outlives the process, so that no later
// start makes such a file the backup; a save of the whole game removes it.
constexpr std::string_view kMarkMagic = "FDSUSPECT1\n";
constexpr size_t kMarkMaxBytes = 4096;

enum class Mark { NONE, MATCHES, STALE, DAMAGED };

bool isChecksum(std::string_view s) {
  return s.size() == 16 && s.find_first_not_of("0123456789abcdef") == std::string_view::npos;
}

// The checksum line of a slot file; empty when it has none.
std::string checksumOf(const std::string& file) {
  int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return "";
  char head[64];
  const size_t want = kMagic.size() + 17;
  size_t got = 0;
  while (got < want) {
    const ssize_t n = ::read(fd, head + got, want - got);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    got += static_cast<size_t>(n);
  }
  ::close(fd);
  const std::string_view text(head, got);
  if (got != want || text.substr(0, kMagic.size()) != kMagic || text.back() != '\n') return "";
  const std::string_view sum = text.substr(kMagic.size(), 16);
  return isChecksum(sum) ? std::string(sum) : "";
}

// What the mark says of the slot's file (none when `slotFile` is empty); `slotSum` gets that file's checksum when
// it is compared, `why` what is wrong with a damaged mark.
Mark readMark(const std::string& mark, const std::string& slotFile, std::string& slotSum, std::string& why) {
  struct stat st;
  if (::lstat(mark.c_str(), &st) != 0 && errno == ENOENT) return Mark::NONE;
  std::string content;
  std::vector<std::string> sums;
  if (!readFile(mark, content, why)) return Mark::DAMAGED;
  if (content.size() > kMarkMaxBytes || content.substr(0, kMarkMagic.size()) != kMarkMagic) {
    why = "it is not a mark of this game";
    return Mark::DAMAGED;
  }
  for (size_t at = kMarkMagic.size(); at < content.size();) {
    const size_t eol = content.find('\n', at);
    const std::string line = content.substr(at, eol == std::string::npos ? std::string::npos : eol - at);
    if (eol == std::string::npos || !isChecksum(line)) {
      why = "a line of it is no checksum";
      return Mark::DAMAGED;
    }
    sums.push_back(line);
    at = eol + 1;
  }
  if (sums.empty()) {
    why = "it holds no checksum";
    return Mark::DAMAGED;
  }
  if (!slotFile.empty()) slotSum = checksumOf(slotFile);
  return !slotSum.empty() && std::find(sums.begin(), sums.end(), slotSum) != sums.end() ? Mark::MATCHES : Mark::STALE;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos || slash == 0 ? "/" : path.substr(0, slash);
}

// Moves `from` (the mark, or its temporary file: what stands there and cannot be read or removed, a folder) out of
// the way, to a new name beside the mark; the name it went to, or empty (traced) when it could not be moved.
std::string moveAsideOfMark(const std::string& mark, const std::string& from) {
  const std::string aside = setAsideName(mark, ".unreadable-");
  if (::rename(from.c_str(), aside.c_str()) == 0) return aside;
  rt::trace("SharedObject: " + from + " cannot be moved out of the way: " + errnoText());
  return "";
}

std::string moveMarkAside(const std::string& mark) { return moveAsideOfMark(mark, mark); }

// Removes the mark; one that cannot be removed is moved out of the way. False (traced) when it stays.
bool removeMark(const std::string& mark) {
  if (::unlink(mark.c_str()) == 0 || errno == ENOENT) return true;
  const std::string why = errnoText();
  const std::string aside = moveMarkAside(mark);
  if (aside.empty()) return false;
  rt::trace("SharedObject: the mark " + mark + " cannot be removed (" + why + "); moved to " + aside);
  return true;
}

// Writes the mark with these checksums, atomically and durably (the folder is synced by the caller). Whatever
// stands at its place that a file cannot replace (a folder) is swapped out in the same step and moved aside.
void writeMark(const std::string& mark, const std::vector<std::string>& sums) {
  std::string content(kMarkMagic);
  for (const std::string& s : sums) content.append(s).append("\n");
  const std::string tmp = mark + ".tmp";
  // A folder left at the temporary file's place (by a kill just after a swap below) would refuse every write.
  struct stat st;
  if (::lstat(tmp.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    const std::string aside = moveAsideOfMark(mark, tmp);
    if (!aside.empty()) rt::trace("SharedObject: " + tmp + " was a folder; moved to " + aside);
  }
  writeSynced(tmp, content);
  if (::rename(tmp.c_str(), mark.c_str()) == 0) return;
  std::string err = errnoText();
  if (errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) {
    if (::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, mark.c_str(), RENAME_EXCHANGE) == 0) {
      // The mark is in place; what stood there is at tmp now.
      const std::string aside = moveAsideOfMark(mark, tmp);
      rt::trace("SharedObject: the mark " + mark + " was no file; " +
                (aside.empty() ? "it stays as " + tmp : "moved to " + aside));
      return;
    }
    // No exchange on this file system: moved first, then replaced.
    const std::string aside = moveMarkAside(mark);
    if (!aside.empty() && ::rename(tmp.c_str(), mark.c_str()) == 0) {
      rt::trace("SharedObject: the mark " + mark + " was no file; moved to " + aside);
      return;
    }
    err = errnoText();
  }
  ::unlink(tmp.c_str());
  throw SharedObjectError("Cannot write " + mark + ": " + err);
}

// Whether these two regular files hold the same bytes (or are one file).
bool sameContent(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0 || !S_ISREG(sa.st_mode) || !S_ISREG(sb.st_mode))
    return false;
  if (sameFile(sa, sb)) return true;
  if (sa.st_size != sb.st_size) return false;
  std::string ca, cb, why;
  return readFile(a, ca, why) && readFile(b, cb, why) && ca == cb;
}

// A file kept aside beside the slot at `path` ("<slot>.sol.damaged-...") that holds what `file` holds; empty when
// there is none. A slot that failed its checks is kept aside once, however many starts meet it.
std::string keptAsideAlready(const std::string& path, const std::string& file) {
  const std::string folder = folderOf(path);
  const std::string prefix = path.substr(path.rfind('/') + 1) + ".damaged-";
  DIR* d = ::opendir(folder.c_str());
  if (!d) return "";
  std::string found;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view entry(e->d_name);
    if (entry.substr(0, prefix.size()) != prefix) continue;
    const std::string candidate = folder + "/" + std::string(entry);
    if (sameContent(candidate, file)) {
      found = candidate;
      break;
    }
  }
  ::closedir(d);
  return found;
}

}  // namespace

namespace {
std::string& subfolder() {
  static std::string name;
  return name;
}
}  // namespace

void SharedObject::useSubfolder(const std::string& name) { subfolder() = name; }

std::string SharedObject::storageDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && *xdg == '/') {
    base = xdg;
  } else {
    const char* home = std::getenv("HOME");
    base = std::string(home && *home ? home : "/tmp") + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  return base + "/far-drift" + (subfolder().empty() ? "" : "/" + subfolder());
}

bool SharedObject::isValidName(std::string_view name) {
  if (name.empty() || name.size() > 100 || name[0] == '.') return false;
  for (unsigned char c : name) {
    if (c < 32 || c > 126) return false;
    if (std::strchr("/\\:*?\"<>|", c)) return false;
  }
  return true;
}

std::string SharedObject::slotPath(const std::string& name) { return storageDirectory() + "/" + name + ".sol"; }

std::string SharedObject::slotMarkPath(const std::string& name) { return slotPath(name) + ".suspect"; }

bool SharedObject::loadBackup(const std::string& backup) {
  std::string content, why;
  if (!exists(backup)) return false;
  if (readFile(backup, content, why)) {
    try {
      data = parseSlot(content);
      restored_ = true;
      source_ = backup;
      return true;
    } catch (const ValueCodecError& e) {
      why = e.what();
    }
  }
  // Kept under a new name as well: the next saves would otherwise rotate over it.
  std::string aside = setAsideName(backup);
  if (::rename(backup.c_str(), aside.c_str()) == 0)
    rt::trace("SharedObject " + name_ + ": the backup " + backup + " cannot be read either (" + why +
              "; set aside as " + aside + ")");
  else
    rt::trace("SharedObject " + name_ + ": the backup " + backup + " cannot be read either (" + why + ")");
  return false;
}

std::shared_ptr<SharedObject> SharedObject::getLocal(const std::string& name) {
  if (!isValidName(name)) throw SharedObjectError("Invalid save slot name: \"" + name + "\"");
  std::shared_ptr<SharedObject> so(new SharedObject(name));
  std::string path = slotPath(name);
  std::string backup = path + ".bak";
  if (!exists(path)) {
    // A slot lost between the backup and the rename of a save (or removed by hand): the backup is the save. It
    // stays in place, since the next save finds no slot to make the backup and writes the slot beside it.
    if (so->loadBackup(backup))
      rt::trace("SharedObject " + name + ": " + path + " is missing; loaded the previous save from " + backup);
    return so;
  }

  std::string content, why;
  if (readFile(path, content, why)) {
    try {
      so->data = parseSlot(content);
      so->source_ = path;
      struct stat slotStat, bakStat;
      if (backupIsNewer(path, backup, slotStat, bakStat))
        rt::trace("SharedObject " + name + ": the backup " + backup + " (saved " + whenSaved(bakStat) +
                  ") is newer than " + path + " (saved " + whenSaved(slotStat) + "); loaded " + path +
                  ", and the next save keeps the backup aside rather than replacing it");
      return so;
    } catch (const ValueCodecError& e) {
      why = e.what();
    }
  }
  // Unreadable: keep it under a new name so that no later save overwrites it.
  so->damaged_ = true;
  std::string aside = setAsideName(path);
  if (::rename(path.c_str(), aside.c_str()) == 0) {
    so->setAsidePath_ = aside;
    rt::trace("Could not unserialize SharedObject: " + name + " (" + path + ": " + why + "; set aside as " + aside +
              ")");
  } else {
    so->blocked_ = true;
    rt::trace("Could not unserialize SharedObject: " + name + " (" + path + ": " + why +
              "; it could not be set aside: " + errnoText() + ")");
  }
  if (so->loadBackup(backup)) rt::trace("SharedObject " + name + ": restored the previous save from " + backup);
  return so;
}

void SharedObject::distrust(const std::string& name) { distrusted().insert(name); }

std::set<std::string>& SharedObject::distrusted() {
  static std::set<std::string> names;
  return names;
}

SharedObjectFlushStatus SharedObject::flush(bool partial) {
  std::string dir = storageDirectory();
  std::string path = slotPath(name_);
  if (blocked_ && exists(path))
    throw SharedObjectError(path + " could not be read and is kept; not overwriting it");
  std::string body;
  int dropped = 0;
  try {
    encodeValue(rt::Value(data ? data : rt::newMap()), body, &dropped);
  } catch (const ValueCodecError& e) {
    throw SharedObjectError("Cannot store slot " + name_ + ": " + e.what());
  }
  if (dropped) rt::trace("SharedObject " + name_ + ": " + std::to_string(dropped) + " value(s) stored as null");
  char sum[20];
  std::snprintf(sum, sizeof sum, "%016llx", static_cast<unsigned long long>(fnv1a(body)));
  std::string content;
  content.reserve(kMagic.size() + 17 + body.size());
  content.append(kMagic).append(sum).append("\n").append(body);

  makeDirectories(dir);
  // The file that the save replaces: the slot, or the file that the slot's symbolic link leads to.
  const std::string backup = path + ".bak";
  std::string file = path;
  bool dropLink = false;
  struct stat st;
  if (::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
    char* real = ::realpath(path.c_str(), nullptr);
    const std::string why = real ? "" : errnoText();
    if (real) file = real;
    std::free(real);
    struct stat target, bak;
    if (!why.empty() || ::stat(file.c_str(), &target) != 0 || !S_ISREG(target.st_mode))
      throw SharedObjectError(path + " is a symbolic link that leads to no save file (" +
                              (why.empty() ? file + " is no regular file" : why) + "); not saving through it");
    if (::lstat(backup.c_str(), &bak) == 0 && S_ISREG(bak.st_mode) && sameFile(bak, target)) {
      // Linked to its own backup: the link gives way to the save, and the backup keeps the previous one.
      dropLink = true;
      file = path;
    }
  }
  std::string tmp = file + ".tmp";
  writeSynced(tmp, content);
  // A slot that failed the game's checks never becomes the backup: it is kept aside, and the backup stays the last
  // good save. A write of one field into its fields is marked beside the slot (the mark outlives the process) and
  // never becomes the backup either: the next write takes its place, and a save of the game removes the mark. A
  // mark that cannot be read keeps the slot aside as well. A backup newer than the slot is kept aside before the
  // slot takes its place.
  const std::string mark = slotMarkPath(name_);
  const bool failedChecks = distrusted().count(name_) > 0;
  std::string slotSum, markFault;
  const bool slotExists = !dropLink && exists(file);
  const Mark state = readMark(mark, slotExists ? file : "", slotSum, markFault);
  if (state == Mark::DAMAGED)
    rt::trace("SharedObject " + name_ + ": the mark " + mark + " cannot be read (" + markFault +
              "); the slot is kept aside rather than made the backup");
  const bool keepMark = partial && (failedChecks || state == Mark::MATCHES || state == Mark::DAMAGED);
  try {
    if (dropLink) {
      rt::trace("SharedObject " + name_ + ": " + path + " is a symbolic link to its own backup; the save replaces the " +
                "link, and " + backup + " keeps the previous save");
    } else if (slotExists) {
      if (state == Mark::MATCHES) {
        rt::trace("SharedObject " + name_ + ": " + path + " was written from a slot that failed its checks (" + mark +
                  "); the save takes its place, and " + (exists(backup) ? "the backup " + backup + " stays as it is"
                                                                         : "no backup is made of it"));
      } else if (failedChecks || state == Mark::DAMAGED) {
        std::string aside = keptAsideAlready(path, file);
        const bool already = !aside.empty();
        if (!already) {
          aside = setAsideName(path);
          keepBackup(file, aside);
        }
        rt::trace("SharedObject " + name_ + ": " + path + (failedChecks ? " failed its checks" : " may not be a save") +
                  (already ? "; already kept as " : "; kept as ") + aside +
                  (exists(backup) ? ", the backup " + backup + " stays as it is"
                                  : "; there is no backup, and none is made of it"));
      } else {
        struct stat slotStat, bakStat;
        if (backupIsNewer(file, backup, slotStat, bakStat)) {
          std::string aside = setAsideName(backup, ".newer-");
          if (::rename(backup.c_str(), aside.c_str()) != 0)
            throw SharedObjectError("Cannot keep the backup " + backup + ", newer than " + path + ", aside as " +
                                    aside + ": " + errnoText());
          rt::trace("SharedObject " + name_ + ": the backup " + backup + " is newer than " + path + "; kept as " +
                    aside);
        }
        keepBackup(file, backup);
      }
    }
    if (keepMark) {
      // Before the slot is replaced, so that whichever of the two files a kill leaves in the slot is marked.
      std::vector<std::string> sums{sum};
      if (state == Mark::MATCHES) sums.push_back(slotSum);
      writeMark(mark, sums);
      syncDirectory(dir);
    }
  } catch (...) {
    ::unlink(tmp.c_str());
    throw;
  }
  if (beforeReplace) beforeReplace();
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    std::string err = errnoText();
    ::unlink(tmp.c_str());
    throw SharedObjectError("Cannot replace " + file + ": " + err);
  }
  if (folderOf(file) != dir) syncDirectory(folderOf(file));
  syncDirectory(dir);
  blocked_ = false;
  // The slot's file is this write now: what remains to know of it is in the mark.
  distrusted().erase(name_);
  if (!keepMark && state != Mark::NONE) removeMark(mark);
  if (flushed) flushed(*this);
  return SharedObjectFlushStatus::FLUSHED;
}

}  // namespace platform
