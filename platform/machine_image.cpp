/*
 * Makes, opens and drops the mapped memory that stands for the emulated PC, and holds the one
 * image this process is attached to. The creator of an image file keeps a flock on it for the life
 * of its object; the two probes that work on a path judge from that lock whether a session is
 * alive, while openers only map the file. Ownership sits in a function-local static, and
 * g_attached_machine is a raw pointer to the same image for fast access, so the two must change
 * together.
 */
#include "platform/machine_image.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>

#include "platform/dos_name.h"
#include "platform/error.h"
#include "platform/launcher_watch.h"
#include "platform/session_lock.h"

namespace platform {

MachineImage* g_attached_machine = nullptr;

namespace {

constexpr char kMagic[8] = {'Z', 'A', 'L', 'P', 'R', 'I', 'V', '1'};

// The attached image; it lets go of the pointer Machine() reads when it goes at exit.
struct Attached {
  std::unique_ptr<MachineImage> image;
  // The destructor body runs before the image member is destroyed, so the pointer is null before
  // the memory is unmapped.
  ~Attached() { g_attached_machine = nullptr; }
};

// The static is built on the first call, and statics are destroyed in reverse order of
// construction, which is what KeepMachineToTheEnd relies on.
std::unique_ptr<MachineImage>& Current() {
  static Attached attached;
  return attached.image;
}

}  // namespace

std::unique_ptr<MachineImage> MachineImage::Create(const std::string& path) {
  // A fresh file each time: unlink first so a program of an older session that still maps
  // the old one never sees this session's memory.
  ::unlink(path.c_str());
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) ThrowErrno(errno, "cannot create the machine image " + path);
  // Locked before it is an image at all, so that no other launcher ever takes it for stale.
  while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
  }
  if (::ftruncate(fd, kImageSize) != 0) {
    int e = errno;
    ::close(fd);
    ThrowErrno(e, "cannot size the machine image " + path);
  }
  void* base = ::mmap(nullptr, kImageSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  int e = errno;
  if (base == MAP_FAILED) {
    ::close(fd);
    ThrowErrno(e, "cannot map the machine image " + path);
  }
  std::unique_ptr<MachineImage> image(new MachineImage(static_cast<uint8_t*>(base), kImageSize, path));
  // The lock lasts as long as this open file description, so the descriptor is kept for the
  // destructor to close.
  image->lock_fd_ = fd;
  image->Reset();
  return image;
}

std::unique_ptr<MachineImage> MachineImage::Open(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
  if (fd < 0) ThrowErrno(errno, "cannot open the machine image " + path);
  struct stat st {};
  // Checked before mapping, since touching pages past the end of a shorter file raises SIGBUS.
  if (::fstat(fd, &st) != 0 || static_cast<size_t>(st.st_size) != kImageSize) {
    ::close(fd);
    throw Error(kPathFileAccess, path + " is not a machine image of this build");
  }
  void* base = ::mmap(nullptr, kImageSize, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
  int e = errno;
  ::close(fd);
  if (base == MAP_FAILED) ThrowErrno(e, "cannot map the machine image " + path);
  std::unique_ptr<MachineImage> image(new MachineImage(static_cast<uint8_t*>(base), kImageSize, path));
  if (std::memcmp(image->Private().magic, kMagic, sizeof kMagic) != 0)
    throw Error(kPathFileAccess, path + " is not a machine image of this build");
  return image;
}

std::unique_ptr<MachineImage> MachineImage::InMemory() {
  void* base = ::mmap(nullptr, kImageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) ThrowErrno(errno, "cannot allocate an in-memory machine image");
  std::unique_ptr<MachineImage> image(new MachineImage(static_cast<uint8_t*>(base), kImageSize, {}));
  image->Reset();
  return image;
}

MachineImage::~MachineImage() {
  ::munmap(base_, size_);
  // Closed after the unmapping, so the file counts as in use until this mapping is gone.
  if (lock_fd_ >= 0) ::close(lock_fd_);
}

// Getting the lock proves that nobody holds it, and the close gives it back. Only EWOULDBLOCK
// counts as in use; a file that cannot be opened reports false.
bool ImageInUse(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  const bool in_use = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(fd);
  return in_use;
}

bool RemoveImageIfStale(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  bool stale = false;
  struct stat st {};
  // While this lock is held no launcher can be making the file an image.
  if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) &&
      st.st_uid == ::geteuid() && static_cast<size_t>(st.st_size) == kImageSize) {
    char magic[sizeof kMagic] = {};
    // Read straight from the file without mapping it; a short read counts as no match.
    stale = ::pread(fd, magic, sizeof magic, kMegabyte + offsetof(PrivateRegion, magic)) == sizeof magic &&
            std::memcmp(magic, kMagic, sizeof kMagic) == 0;
    if (stale) stale = ::unlink(path.c_str()) == 0;
  }
  ::close(fd);
  return stale;
}

void MachineImage::Reset() {
  // Clears the addresses below 0x500, the BIOS data area among them; apart from video memory and
  // the private region, the rest is left as it is.
  std::memset(base_, 0, 0x500);
  PrivateRegion& p = Private();
  std::memset(&p, 0, sizeof p);
  std::memcpy(p.magic, kMagic, sizeof kMagic);
  PokeWord(kEquipmentWord, 0x0020);  // colour adapter, 80 columns
  // Equal head and tail mean an empty ring; the zeros left by the memset would lie outside its
  // offsets, 0x1E to 0x3D.
  PokeWord(kKeyboardHead, kKeyboardRingStart);
  PokeWord(kKeyboardTail, kKeyboardRingStart);
  Poke(kVideoMode, 3);
  PokeWord(kVideoColumns, 80);
  PokeWord(kCrtBasePort, 0x3D4);
  Poke(kCursorShape, 7);
  Poke(kCursorShape + 1, 6);
  p.escape_wait_ms = 50;
  p.console_attribute = 7;
  p.shown_columns = 80;
  // Blank video memory of both adapters: blank character, normal attribute.
  for (uint32_t cell = 0; cell < 0x4000; ++cell) {
    // 0x4000 cells of two bytes make 0x8000 bytes, so the monochrome block ends at 0xB7FFF, right
    // below the colour block at 0xB8000.
    base_[kColourVideo + cell * 2] = ' ';
    base_[kColourVideo + cell * 2 + 1] = 7;
    base_[kMonochromeVideo + cell * 2] = ' ';
    base_[kMonochromeVideo + cell * 2 + 1] = 7;
  }
}

void KeepMachineToTheEnd() { (void)Current(); }

void NoMachineAttached() { throw Error(kIllegalFunctionCall, "no machine image attached"); }

void AttachMachine(std::unique_ptr<MachineImage> image) {
  Current() = std::move(image);
  g_attached_machine = Current().get();
  ForgetRunListings();
}

std::unique_ptr<MachineImage> DetachMachine() {
  // Cleared before ownership leaves, so Machine() throws instead of reaching an image the caller
  // may destroy. The result is null when nothing was attached.
  g_attached_machine = nullptr;
  return std::move(Current());
}

bool AttachMachineFromEnvironment() {
  const char* path = std::getenv(kImageEnvironment);
  if (path == nullptr || *path == '\0') return false;
  try {
    // Attached first, because WatchLauncher reads the launcher's record through Machine() and does
    // nothing without one.
    AttachMachine(MachineImage::Open(path));
    WatchLauncher();      // a program started by the launcher ends with it
    AdoptSessionLock();   // and holds what the session holds
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace platform
