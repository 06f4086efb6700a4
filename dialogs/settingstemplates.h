#pragma once
// Dialog templates of the settings notebook: the notebook dialog (DLG_SETTINGS, notebook control
// 100) and its six pages (DLG_GRIDPAGE to DLG_DERIVCOLORSPAGE, resources/resids.h).

// Registers the seven templates (idempotent). Static objects in the same file register them
// too; calling this from the code that opens the notebook keeps that file linked.
void RegisterSettingsTemplates();
