#pragma once
// SharedObject: one named save slot of the local store, kept as one file per slot under
// $XDG_DATA_HOME/far-drift/ (default ~/.local/share/far-drift/). It owns the slot's fields in `data`.
//
// Nothing is cached: getLocal reads the slot afresh. flush writes the whole slot atomically (a temporary file in
// the same folder, written, fsynced, renamed over the slot, the folder fsynced) and keeps the previous file as
// "<slot>.sol.bak". A slot file that cannot be read back (damaged, not a regular file, larger than MAX_FILE_BYTES)
// is set aside under a new name, traced and reported (`damaged()`), and the backup's fields are loaded; the next
// flush then writes a fresh file and never overwrites the set-aside one. A missing slot file with a backup loads
// the backup and leaves it in place.
//
// A slot that is a symbolic link is saved through: the file it leads to is replaced and the backup is a regular
// file beside the slot; a link to its own backup gives way to the save; a link that leads to no regular file is
// refused. A backup newer than the slot (by modification time) is traced when the slot loads and is kept under a
// new name by the next flush, never replaced. A slot whose file failed the game's checks never becomes the backup,
// nor does a write of a few fields into its fields (marked in "<slot>.sol.suspect" until a save of the whole game).
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

#include "runtime/Value.h"

namespace platform {

enum class SharedObjectFlushStatus : int { FLUSHED = 0, PENDING = 1 };

// A slot that cannot be opened (bad name) or written; its text says which file and why.
class SharedObjectError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

class SharedObject {
public:
  // Opens the slot of that name with the fields stored so far (none for a slot never written). Throws
  // SharedObjectError for a name that cannot be a file name.
  static std::shared_ptr<SharedObject> getLocal(const std::string& name);

  rt::MapPtr data;  // field name (text) to value

  const std::string& name() const { return name_; }
  // Writes the whole slot durably; throws SharedObjectError when it cannot. A `partial` write (a few fields set among
  // those read from the file) of a distrusted slot is marked as such in slotMarkPath, across any number of starts:
  // the backup stays the last good save until a write of the whole game.
  SharedObjectFlushStatus flush(bool partial = false);

  // The stored form could not be read when the slot was opened.
  bool damaged() const { return damaged_; }
  // Where the unreadable file was moved (empty when it could not be moved: flush then refuses to write).
  const std::string& setAsidePath() const { return setAsidePath_; }
  // The fields came from the backup of the previous save because the slot itself was unreadable or missing.
  bool restoredFromBackup() const { return restored_; }
  // The file the fields were read from (the slot or its backup); empty when none was.
  const std::string& sourcePath() const { return source_; }

  // The slot's file (of this process's last read) failed the game's own checks: its next flush keeps that file
  // under a new name instead of making it the backup, so that the backup stays the last good save.
  static void distrust(const std::string& name);

  // The largest slot file read; anything larger is not a save.
  static constexpr uint64_t MAX_FILE_BYTES = 16u << 20;

  // The folder of the slot files.
  static std::string storageDirectory();
  // From now on this process keeps its slots in a folder of that name inside the save folder (a developer start's
  // saves), so that it never reads or writes the player's; empty puts them back in the save folder itself. Set
  // before any slot is opened.
  static void useSubfolder(const std::string& name);
  // Slot names become file names: 1 to 100 printable ASCII characters, none of / \ : * ? " < > |, not starting
  // with a dot.
  static bool isValidName(std::string_view name);
  static std::string slotPath(const std::string& name);
  // The mark of a slot whose file was written from one that failed its checks ("<slot>.sol.suspect").
  static std::string slotMarkPath(const std::string& name);

  // Test seam: called with the number of bytes written so far while flush writes the temporary file.
  static inline std::function<void(size_t)> writeProbe;
  // Test seam: called once a flush has written the temporary file (and the slot's mark), just before the file takes
  // the slot's place.
  static inline std::function<void()> beforeReplace;
  // Test seam: called with the slot once a flush has written it.
  static inline std::function<void(const SharedObject&)> flushed;

private:
  // Loads the fields of the backup file; false (traced when it exists) when it cannot be read.
  bool loadBackup(const std::string& backup);
  // The slots whose file failed the game's checks at this process's last read and has not been written since.
  static std::set<std::string>& distrusted();

  explicit SharedObject(std::string name) : data(rt::newMap()), name_(std::move(name)) {}
  std::string name_;
  bool damaged_ = false;
  bool restored_ = false;
  bool blocked_ = false;  // the unreadable file is still in place
  std::string setAsidePath_;
  std::string source_;
};

using SharedObjectPtr = std::shared_ptr<SharedObject>;

}  // namespace platform
