#pragma once
// The emulated PC's memory: the first megabyte as one shared, file-backed mapping, followed by
// a private region that only the platform uses. Every program of a session maps the same file,
// so the communication area, the BIOS data area (type-ahead ring included) and video memory
// survive a chain from one program to the next.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/private_region.h"

namespace platform {

// Linear addresses of the BIOS data area words the system uses.
//
// | address | width | meaning                                                        |
// |---------|-------|----------------------------------------------------------------|
// | 0x410   | word  | equipment word; bits 4-5 both set = monochrome adapter         |
// | 0x41A   | word  | keyboard buffer head (offset from 0x400 of the next key)       |
// | 0x41C   | word  | keyboard buffer tail (offset from 0x400 of the next free slot) |
// | 0x41E   | 32    | type-ahead ring, 16 words: low byte character, high byte scan  |
// | 0x449   | byte  | video mode                                                     |
// | 0x44A   | word  | columns                                                        |
// | 0x450   | 2     | cursor position of page 0: column, row                         |
// | 0x460   | 2     | cursor shape: end scan line, start scan line (bit 5 = hidden)  |
// | 0x463   | word  | CRT controller base port (0x3D4 colour, 0x3B4 monochrome)      |
// | 0x4F0   | 4     | inter-application area: far address (offset, segment) of the   |
// |         |       | communication area                                             |
inline constexpr uint32_t kEquipmentWord = 0x410;
inline constexpr uint32_t kKeyboardHead = 0x41A;
inline constexpr uint32_t kKeyboardTail = 0x41C;
inline constexpr uint32_t kKeyboardRing = 0x41E;
inline constexpr uint16_t kKeyboardRingStart = 0x1E;  // as stored in head/tail
inline constexpr uint16_t kKeyboardRingEnd = 0x3E;    // one past the last slot
inline constexpr uint32_t kVideoMode = 0x449;
inline constexpr uint32_t kVideoColumns = 0x44A;
inline constexpr uint32_t kCursorPosition = 0x450;
inline constexpr uint32_t kCursorShape = 0x460;
inline constexpr uint32_t kCrtBasePort = 0x463;
inline constexpr uint32_t kInterApplicationArea = 0x4F0;

inline constexpr uint32_t kColourVideo = 0xB8000;
inline constexpr uint32_t kMonochromeVideo = 0xB0000;

inline constexpr uint32_t kMegabyte = 0x100000;
inline constexpr uint32_t kImageSize = kMegabyte + sizeof(PrivateRegion);

class MachineImage {
 public:
  // A new image file (replacing any old one), sparse, with the BIOS data area set up. The
  // file is locked (flock) for as long as this object lives: the session that made it is
  // alive (ImageInUse).
  static std::unique_ptr<MachineImage> Create(const std::string& path);
  // The image of a running session. Throws Error when it is missing or not an image.
  static std::unique_ptr<MachineImage> Open(const std::string& path);
  // An image in memory only, for tests and tools.
  static std::unique_ptr<MachineImage> InMemory();

  ~MachineImage();
  MachineImage(const MachineImage&) = delete;
  MachineImage& operator=(const MachineImage&) = delete;

  uint8_t* Linear(uint32_t address) { return base_ + address; }
  const uint8_t* Linear(uint32_t address) const { return base_ + address; }
  uint8_t Peek(uint32_t address) const { return base_[address]; }
  void Poke(uint32_t address, uint8_t value) { base_[address] = value; }
  uint16_t PeekWord(uint32_t address) const {
    return static_cast<uint16_t>(base_[address] | (base_[address + 1] << 8));
  }
  void PokeWord(uint32_t address, uint16_t value) {
    base_[address] = static_cast<uint8_t>(value & 0xFF);
    base_[address + 1] = static_cast<uint8_t>(value >> 8);
  }
  static uint32_t FarAddress(uint16_t segment, uint16_t offset) {
    return (static_cast<uint32_t>(segment) << 4) + offset;
  }

  PrivateRegion& Private() { return *reinterpret_cast<PrivateRegion*>(base_ + kMegabyte); }
  const std::string& path() const { return path_; }

  // Puts the BIOS data area and the private region in their power-on state.
  void Reset();

 private:
  MachineImage(uint8_t* base, size_t size, std::string path) : base_(base), size_(size), path_(std::move(path)) {}
  uint8_t* base_;
  size_t size_;
  std::string path_;
  int lock_fd_ = -1;
};

// True when the image file is locked by the live session that created it.
bool ImageInUse(const std::string& path);
// Removes an image file that no live session holds: a machine image of this build, owned by
// this user, not locked. Anything else is left alone. True when it was removed.
bool RemoveImageIfStale(const std::string& path);

// The environment variable through which the launcher tells its children where the image is.
inline constexpr const char* kImageEnvironment = "ZAL_IMAGE";

// The machine this process runs on. Programs attach once at start.
// Every cell written and every key looked at goes through Machine(), so it is inline: one load
// and a test.
extern MachineImage* g_attached_machine;  // set by AttachMachine and DetachMachine only
[[noreturn]] void NoMachineAttached();
// For a static object that uses the machine when it goes at exit: called from its constructor,
// it makes the machine's own static outlive it.
void KeepMachineToTheEnd();
inline bool HaveMachine() { return g_attached_machine != nullptr; }
inline MachineImage& Machine() {
  if (g_attached_machine == nullptr) [[unlikely]]
    NoMachineAttached();
  return *g_attached_machine;
}
void AttachMachine(std::unique_ptr<MachineImage> image);
std::unique_ptr<MachineImage> DetachMachine();
// Attaches the image named by ZAL_IMAGE; false when the variable is unset or the image unusable.
// The program then watches its launcher (launcher_watch.h) and takes over the session's lock
// (session_lock.h).
bool AttachMachineFromEnvironment();

}  // namespace platform
