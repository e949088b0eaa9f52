#pragma once
// Lookup receivers for caller words whose windows are not part of the program
// yet (purchase invoices). Their subsystems register their own in their
// folders; until then the lookup tests stand them in, to show that the
// lookups hand each word's caller what it expects.
namespace dvtest {

void registerStandInReceivers();

}  // namespace dvtest
