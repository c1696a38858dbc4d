/*
 * Packs three address lines into one fixed-width record, unpacks them again, and writes a list of
 * such records as a whole file.
 */
#include "common/address_file.h"

#include "common/record_fields.h"
#include "platform/file_replacement.h"

namespace common {

std::array<uint8_t, kAddressRecordLength> EncodeAddressRecord(const AddressLines& lines) {
  // Starts uninitialised; the fields at 0, 27 and 54 together cover all 81 bytes.
  std::array<uint8_t, kAddressRecordLength> b;
  for (int i = 0; i < 3; ++i) PutText(b, kAddressLineWidth * i, kAddressLineWidth, lines[i]);
  return b;
}

AddressLines DecodeAddressRecord(std::span<const uint8_t, kAddressRecordLength> b) {
  AddressLines lines;
  for (int i = 0; i < 3; ++i) lines[i] = TrimTrailingBlanks(GetText(b, kAddressLineWidth * i, kAddressLineWidth));
  return lines;
}

// A record's number comes from its position alone: records[1] starts at byte 81 as record 2.
// Reordering the vector would break the numbers kept in ledger records.
void WriteAddressFile(const Company& company, const std::vector<AddressLines>& records) {
  std::string bytes;
  bytes.reserve(records.size() * kAddressRecordLength);
  for (const AddressLines& r : records) {
    const auto b = EncodeAddressRecord(r);
    bytes.append(b.begin(), b.end());
  }
  platform::ReplaceFile(company.Addresses(), bytes);
}

}  // namespace common
