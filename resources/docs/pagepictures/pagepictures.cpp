// pagepictures: draws the wizard's pages that the manuals show, in each manual's language, as
// PNG pictures for docgen. Run by the build; not shipped.
//
//   pagepictures -o DIR --pictures NAME,NAME... LANG[=FOLDER] [LANG[=FOLDER]...]
//
// writes DIR/FOLDER/NAME.png (FOLDER is LANG unless given) for every picture named, in the
// wizard's language LANG. The names are those the scenes give their states, and "welcome".
// The pages are the wizard's own classes put into their states by the same scenes the picture
// tests play, with the offline fake clients: nothing here opens a socket, searches the network or
// sends a datagram, and every modal dialog is refused at once. Drawn offscreen at twice the
// screen size, as a high-density screen shows them, so that they print sharply.

#include "StepScenes.h"

#include "controls/base/Fonts.h"
#include "controls/tables/CellWidgetTable.h"
#include "lang/HMLocalization.h"
#include "shell/AppDelegate.h"
#include "shell/MainWindow.h"
#include "shell/WelcomeView.h"

#include <QApplication>
#include <QDir>
#include <QSet>
#include <QStringList>

#include <cstdio>

// The sanitizers read their options before main(): leaks in Qt's own start-up are not ours.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

// Draws the named pictures of one language into `dir`; false when one was not written.
bool drawLanguage(const QString& lang, const QStringList& pictures, const QString& dir)
{
    bool ok = QDir().mkpath(dir);
    QSet<QString> written;
    const SceneLook look{[&](QWidget* shown, const SceneState& state) {
                             const QString name = state.picture ? QLatin1String(state.picture) : QString();
                             if (!pictures.contains(name))
                                 return;
                             const QString file = QDir(dir).filePath(name + QStringLiteral(".png"));
                             if (shown->grab().save(file))
                                 written.insert(name);
                             else
                                 std::fprintf(stderr, "pagepictures: cannot write %s\n", qPrintable(file));
                         },
                         false};

    HMLocalization::sharedInstance()->setLanguage(lang);
    {
        SceneBox box;
        searchPasswordAndTimeZoneScene(box, look);
        disksScene(box, look);
        camerasScene(box, look);
    }
    {
        AppDelegate shell;
        shell.setTerminator([] {});
        shell.awakeFromNib();
        shell.window()->show();
        // The language chosen in the welcome page's list, as a person chooses it.
        WelcomeView* welcome = shell.welcomeView();
        const int row = int(WelcomeView::LangFile().indexOf(lang));
        CellWidgetTable* list = welcome->languageTable();
        list->setCurrentCell(row, 0);
        list->selectRow(row);
        welcome->lanTableViewClicked();
        look.at(shell.window(), {"welcome", "welcome"});
        summaryScene(shell, look);
        shell.window()->hide();
    }
    for (const QString& name : pictures) {
        if (!written.contains(name)) {
            std::fprintf(stderr, "pagepictures: %s was not drawn in %s\n", qPrintable(name), qPrintable(lang));
            ok = false;
        }
    }
    return ok;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments().mid(1);
    if (args.size() < 5 || args.at(0) != QLatin1String("-o") || args.at(2) != QLatin1String("--pictures")) {
        std::fprintf(stderr, "usage: pagepictures -o DIR --pictures NAME,NAME... LANG[=FOLDER]...\n");
        return 2;
    }
    const QDir out(args.at(1));
    const QStringList pictures = args.at(3).split(QLatin1Char(','), Qt::SkipEmptyParts);
    installFontSubstitutions();
    useOfflineStepClients();
    ModalLog modal;
    bool ok = true;
    for (const QString& arg : args.mid(4)) {
        const QString lang = arg.section(QLatin1Char('='), 0, 0);
        const QString folder = arg.contains(QLatin1Char('=')) ? arg.section(QLatin1Char('='), 1) : lang;
        ok = drawLanguage(lang, pictures, out.filePath(folder)) && ok;
    }
    return ok ? 0 : 1;
}
