// The Qt desktop installed as a whole: Qt's German translations, the window system, the message
// boxes and the desktop services, restored to what was installed before when the desktop goes.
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
    services_ = CreateQtDesktopServices();
    previousWindows_ = pm::InstallWindowSystem(windows_.get());
    previousBackend_ = pm::InstallBackend(backend_.get());
    previousServices_ = pm::InstallDesktopServices(services_.get());
}

QtDesktop::~QtDesktop()
{
    pm::InstallDesktopServices(previousServices_);
    pm::InstallBackend(previousBackend_);
    pm::InstallWindowSystem(previousWindows_);
}

} // namespace pmqt
