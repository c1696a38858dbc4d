/*
 * Gives the program one payee address file under a fixed file number, so a record can be read only
 * between OpenAddressFile and CloseAddressFile.
 */
#include "cash_journals/payee_addresses.h"

#include "common/address_file.h"
#include "common/frame.h"
#include "common/routine.h"
#include "platform/dos_files.h"

namespace cash_journals {

void OpenAddressFile() {
  common::SetRoutine("8001 Open .ADD");
  platform::Open(kAddressFileNumber, common::Frame().company.Addresses(), platform::FileMode::kRandom,
                 common::kAddressRecordLength);
}

void CloseAddressFile() {
  common::SetRoutine("8031 Close .ADD");
  platform::Close(kAddressFileNumber);
}

void ReadAddress(int address_record, std::array<std::string, 3>& lines) {
  common::SetRoutine("8011 Read .ADD");
  // The test follows SetRoutine, so the current routine name changes even when no record is read.
  if (address_record == 0) return;
  std::array<uint8_t, common::kAddressRecordLength> bytes{};
  platform::GetRecord(kAddressFileNumber, address_record, bytes);
  const common::AddressLines read = common::DecodeAddressRecord(bytes);
  for (size_t i = 0; i < 3; ++i) lines[i] = read[i];
}

}  // namespace cash_journals
