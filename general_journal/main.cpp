// Q01BOOK: general journal, cash register, standard entries and external entries.
#include "common/frame.h"
#include "general_journal/program_start.h"

int main() { return common::RunProgram(common::kGeneralJournal, general_journal::Run); }
