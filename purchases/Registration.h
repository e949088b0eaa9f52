#pragma once

namespace dunvar {
// The purchase, workshop and receipt commands of the main window's menu and
// toolbar; calls registerPurchasesReceivers().
void registerPurchasesCommands();
// The purchase editor's receiver of the supplier lookup (part of the above;
// apart for the tests, which register every folder's receivers).
void registerPurchasesReceivers();
}  // namespace dunvar
