// Q01TILL: cash disbursements, cash receipts, invoice register and merchandise purchased.
#include "cash_journals/program_start.h"
#include "common/frame.h"

int main() { return common::RunProgram(common::kCashJournals, cash_journals::Run); }
