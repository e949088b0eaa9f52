#pragma once

namespace dunvar {
// The purchase, workshop and receipt commands of the main window's menu and
// toolbar, and the purchase editor's receiver of the supplier lookup.
void registerPurchasesCommands();
}  // namespace dunvar
