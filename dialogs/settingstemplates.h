#pragma once
// Dialog templates of the settings notebook: the notebook dialog (DLG_SETTINGS, notebook control
// 100) and its six pages (DLG_GRIDPAGE to DLG_DERIVCOLORSPAGE, resources/resids.h).

// Registers the seven templates (idempotent). The notebook calls it before it loads them: a
// static registrar here would be dropped with this object file, which nothing else references.
void RegisterSettingsTemplates();
