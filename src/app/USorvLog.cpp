// The log workspace commands of the main window: import, saves, search, own locator.
#include "app/USorv.h"

void TFMain::ImportZUZODUV1Click() {}
void TFMain::Find1Click() {}
void TFMain::SaveZUZODUV1Click() {}
void TFMain::SaveFiltrClick() {}
void TFMain::FindDialog1Find() {}
void TFMain::Edit1Change() {}
void TFMain::Edit1KeyDown(int /*key*/) {}
