// Every throw passes through the C++ runtime's __cxa_throw: this program's own definition keeps the stack of the
// throw, then hands the throw to the runtime's. Stacks are read back as function names from the programs' symbol
// tables (the game's own functions are in no dynamic table).
#include "ThrowStacks.h"

#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <execinfo.h>
#include <fcntl.h>
#include <link.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

constexpr int kDepth = 64;

struct Kept {
  const void* thrown = nullptr;
  pthread_t thread = 0;
  int depth = 0;
  void* frames[kDepth] = {};
  void* thrower = nullptr;  // the return address into the code that threw
};

// The last throws of the program, the oldest overwritten first: the throw of an error that ends the program is
// still there when a few more were thrown and caught while the stack unwound.
constinit std::array<Kept, 16> kept;
constinit unsigned keptNext = 0;
constinit std::atomic_flag keptLock;

struct KeptGuard {
  KeptGuard() {
    while (keptLock.test_and_set(std::memory_order_acquire)) {
    }
  }
  ~KeptGuard() { keptLock.clear(std::memory_order_release); }
};

// A program file's function symbols, read from its full symbol table (or its dynamic one when it was stripped).
class SymbolFile {
public:
  explicit SymbolFile(const char* path) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > static_cast<off_t>(sizeof(Elf64_Ehdr))) {
      size_ = static_cast<size_t>(st.st_size);
      void* m = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, fd, 0);
      if (m != MAP_FAILED) data_ = static_cast<const unsigned char*>(m);
    }
    ::close(fd);
  }
  ~SymbolFile() {
    if (data_) ::munmap(const_cast<unsigned char*>(data_), size_);
  }
  SymbolFile(const SymbolFile&) = delete;
  SymbolFile& operator=(const SymbolFile&) = delete;

  // For each address (relative to the file's link addresses), the function holding it and the address's distance
  // from its start; an empty name where none does.
  void name(const std::vector<uintptr_t>& at, std::vector<std::string>& names, std::vector<uintptr_t>& from) const {
    names.assign(at.size(), std::string());
    from.assign(at.size(), 0);
    const Elf64_Shdr* table = section(SHT_SYMTAB);
    if (!table) table = section(SHT_DYNSYM);
    if (!table || table->sh_entsize != sizeof(Elf64_Sym)) return;
    const Elf64_Shdr* strings = sectionAt(table->sh_link);
    if (!strings || !inside(table->sh_offset, table->sh_size) || !inside(strings->sh_offset, strings->sh_size))
      return;
    const auto* sym = reinterpret_cast<const Elf64_Sym*>(data_ + table->sh_offset);
    const size_t count = table->sh_size / sizeof(Elf64_Sym);
    const char* text = reinterpret_cast<const char*>(data_ + strings->sh_offset);
    for (size_t s = 0; s < count; ++s) {
      if (ELF64_ST_TYPE(sym[s].st_info) != STT_FUNC || sym[s].st_size == 0 || sym[s].st_name >= strings->sh_size)
        continue;
      for (size_t i = 0; i < at.size(); ++i)
        if (at[i] >= sym[s].st_value && at[i] - sym[s].st_value < sym[s].st_size) {
          const char* n = text + sym[s].st_name;
          names[i].assign(n, ::strnlen(n, strings->sh_size - sym[s].st_name));
          from[i] = at[i] - sym[s].st_value;
        }
    }
  }

private:
  bool inside(uint64_t offset, uint64_t length) const { return offset <= size_ && length <= size_ - offset; }
  const Elf64_Ehdr* header() const {
    if (!data_) return nullptr;
    const auto* h = reinterpret_cast<const Elf64_Ehdr*>(data_);
    if (std::memcmp(h->e_ident, ELFMAG, SELFMAG) != 0 || h->e_ident[EI_CLASS] != ELFCLASS64 ||
        h->e_shentsize != sizeof(Elf64_Shdr) || !inside(h->e_shoff, uint64_t{h->e_shnum} * sizeof(Elf64_Shdr)))
      return nullptr;
    return h;
  }
  const Elf64_Shdr* sectionAt(size_t i) const {
    const Elf64_Ehdr* h = header();
    if (!h || i >= h->e_shnum) return nullptr;
    return reinterpret_cast<const Elf64_Shdr*>(data_ + h->e_shoff) + i;
  }
  const Elf64_Shdr* section(uint32_t type) const {
    const Elf64_Ehdr* h = header();
    for (size_t i = 0; h && i < h->e_shnum; ++i)
      if (sectionAt(i)->sh_type == type) return sectionAt(i);
    return nullptr;
  }
  const unsigned char* data_ = nullptr;
  size_t size_ = 0;
};

std::string demangled(const std::string& name) {
  int status = 0;
  char* plain = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
  if (status != 0 || !plain) return name;
  std::string s(plain);
  std::free(plain);
  return s;
}

std::string hex(uintptr_t v) {
  char buf[24];
  std::snprintf(buf, sizeof buf, "0x%lx", static_cast<unsigned long>(v));
  return buf;
}

// The stack from `first` on, one "function+offset (file+address)" per call ("file+address" where no name is known).
std::vector<std::string> named(const Kept& found, int first) {
  struct Frame {
    std::string file, shown;
    uintptr_t at = 0;  // the return address as the file's link address
    std::string name;
    uintptr_t from = 0;
  };
  std::vector<Frame> frames;
  for (int i = first; i < found.depth; ++i) {
    Frame f;
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(found.frames[i], &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) && map) {
      const bool program = !map->l_name || !map->l_name[0];
      f.file = program ? "/proc/self/exe" : map->l_name;
      const std::string path = program && info.dli_fname ? info.dli_fname : f.file;
      f.shown = path.substr(path.find_last_of('/') + 1);
      f.at = reinterpret_cast<uintptr_t>(found.frames[i]) - map->l_addr;
    } else {
      f.shown = "?";
      f.at = reinterpret_cast<uintptr_t>(found.frames[i]);
    }
    frames.push_back(std::move(f));
  }
  std::map<std::string, std::vector<size_t>> byFile;
  for (size_t i = 0; i < frames.size(); ++i)
    if (!frames[i].file.empty()) byFile[frames[i].file].push_back(i);
  for (const auto& [file, members] : byFile) {
    std::vector<uintptr_t> at;
    for (size_t i : members) at.push_back(frames[i].at - 1);
    std::vector<std::string> names;
    std::vector<uintptr_t> from;
    SymbolFile(file.c_str()).name(at, names, from);
    for (size_t j = 0; j < members.size(); ++j) {
      frames[members[j]].name = names[j].empty() ? std::string() : demangled(names[j]);
      frames[members[j]].from = from[j] + 1;
    }
  }
  std::vector<std::string> lines;
  for (const Frame& f : frames) {
    const std::string where = f.shown + "+" + hex(f.at);
    lines.push_back(f.name.empty() ? where : f.name + "+" + hex(f.from) + " (" + where + ")");
  }
  return lines;
}

// The stack from `first` on without function names, as "file+address" lines; allocates nothing, for when memory is
// too short to name the calls.
void printBare(const Kept& found, int first, std::FILE* out) {
  for (int i = first; i < found.depth; ++i) {
    Dl_info info{};
    link_map* map = nullptr;
    if (::dladdr1(found.frames[i], &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) && map) {
      const bool program = !map->l_name || !map->l_name[0];
      const char* path = program ? (info.dli_fname ? info.dli_fname : "/proc/self/exe") : map->l_name;
      const char* slash = std::strrchr(path, '/');
      std::fprintf(out, "Called from %s+0x%lx\n", slash ? slash + 1 : path,
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(found.frames[i]) - map->l_addr));
    } else {
      std::fprintf(out, "Called from ?+0x%lx\n",
                   static_cast<unsigned long>(reinterpret_cast<uintptr_t>(found.frames[i])));
    }
  }
}

}  // namespace

// The runtime's own throw, found after this program in the search order, does the throwing.
extern "C" void __cxa_throw(void* thrown, std::type_info* type, void (*destroy)(void*)) {
  using Throw = void (*)(void*, std::type_info*, void (*)(void*));
  static const Throw runtimeThrow = reinterpret_cast<Throw>(::dlsym(RTLD_NEXT, "__cxa_throw"));
  if (!runtimeThrow) std::abort();
  void* frames[kDepth];
  const int depth = ::backtrace(frames, kDepth);
  {
    KeptGuard guard;
    Kept& k = kept[keptNext++ % kept.size()];
    k.thrown = thrown;
    k.thread = ::pthread_self();
    k.depth = depth > 0 ? depth : 0;
    k.thrower = __builtin_return_address(0);
    std::memcpy(k.frames, frames, sizeof(void*) * static_cast<size_t>(k.depth));
  }
  runtimeThrow(thrown, type, destroy);
  __builtin_unreachable();
}

namespace throwstacks {

void prepare() {
  // The first stack taken loads the unwinder.
  void* frame[1];
  ::backtrace(frame, 1);
}

bool print(const void* thrown, std::FILE* out) {
  Kept found;
  bool have = false;
  {
    KeptGuard guard;
    const pthread_t me = ::pthread_self();
    for (unsigned i = 0; i < kept.size() && !have; ++i) {
      const Kept& k = kept[(keptNext - 1 - i) % kept.size()];  // the latest first
      if (k.depth > 0 && (thrown ? k.thrown == thrown : ::pthread_equal(k.thread, me) != 0)) {
        found = k;
        have = true;
      }
    }
  }
  if (!have) return false;

  // The stack starts in the throw above (and, under a sanitizer, in its stack taking): it is shown from the code
  // that threw. Each frame is a return address: the call is the byte before it.
  int first = 1;
  for (int i = 0; i < found.depth; ++i)
    if (found.frames[i] == found.thrower) {
      first = i;
      break;
    }
  std::vector<std::string> lines;
  try {
    lines = named(found, first);
  } catch (const std::bad_alloc&) {
    printBare(found, first, out);
    std::fflush(out);
    return true;
  }
  for (const std::string& line : lines) std::fprintf(out, "Called from %s\n", line.c_str());
  std::fflush(out);
  return true;
}

}  // namespace throwstacks
