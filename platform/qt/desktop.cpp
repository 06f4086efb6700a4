// The Qt desktop installed as a whole: Qt's German translations, the window system and the
// message boxes, restored to what was installed before when the desktop goes.
#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "platform/qt/painter_surface.h"
#include "platform/qt/windows.h"

namespace pmqt {

bool LoadGermanQtTranslations()
{
    static bool loaded = false, tried = false;
    if (tried)
        return loaded;
    tried = true;
    auto *translator = new QTranslator(qApp);
    if (translator->load(
            QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
        loaded = true;
    } else {
        delete translator;
    }
    return loaded;
}

QtDesktop::QtDesktop()
{
    LoadGermanQtTranslations();
    CheckFonts();
    windows_ = CreateQtWindowSystem();
    backend_ = CreateQtBackend();
    previousWindows_ = pm::InstallWindowSystem(windows_.get());
    previousBackend_ = pm::InstallBackend(backend_.get());
}

QtDesktop::~QtDesktop()
{
    pm::InstallBackend(previousBackend_);
    pm::InstallWindowSystem(previousWindows_);
}

} // namespace pmqt
