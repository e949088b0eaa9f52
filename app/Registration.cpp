// Every subsystem registers its menu commands here, once, at start-up.
void registerSalesdocsCommands();

void registerAllCommands() {
    registerSalesdocsCommands();
}
