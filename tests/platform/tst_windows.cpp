// The window framework as a user meets it: where child windows open, what
// Esc and Enter do, and Qt's own texts in Spanish.
#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "platform/Dialogs.h"
#include "platform/Form.h"
#include "platform/Translations.h"
#include "support/Fixtures.h"
#include "support/TestMain.h"

namespace {

// A window of a given size with a box and a close button, like a lookup.
class SizedForm : public dv::Form {
public:
    // Fills the layout with the box, a table, the accept button and the close button, then resizes
    // to the requested size. The tests later compare the form's width against that size.
    explicit SizedForm(QSize size) {
        setObjectName(QStringLiteral("SizedForm"));
        box = new QLineEdit(this);
        accept = new QPushButton(this);
        close = new QPushButton(this);
        auto* l = new QVBoxLayout(this);
        l->addWidget(box);
        l->addWidget(new QTableView(this));
        l->addWidget(accept);
        l->addWidget(close);
        // Counts accept clicks in accepted, which the Enter test reads to see that exactly one
        // press landed on this button.
        connect(accept, &QPushButton::clicked, this, [this] { ++accepted; });
        connect(close, &QPushButton::clicked, this, [this] { unloadForm(); });
        // The close button is also the cancel button. The Esc test presses Escape in the text box,
        // not on a button, and expects the form to end up unloaded.
        setCancelButton(close);
        resize(size);
    }
    QLineEdit* box;
    QPushButton* accept;
    QPushButton* close;
    int accepted = 0;
};

// True only when the sub-window's whole frame lies inside the area's visible part. A window that
// sticks out by even one pixel on any edge fails.
bool wholeInView(QMdiSubWindow* sub) {
    return dv::visibleArea(sub->mdiArea()).contains(sub->geometry());
}

}  // namespace

// Each test gets a fresh small-screen desk from init(), and cleanup() destroys it. No window
// survives from one test into the next.
class TestWindows : public QObject {
    Q_OBJECT
    std::unique_ptr<dvtest::SmallScreenDesk> desk_;
    // Points into the desk owned by desk_, so it is usable only between init() and cleanup().
    QMdiArea* area_ = nullptr;

    // The form has no parent here. showAndActivate() is what gives it a sub-window, which the
    // tests then read through subWindow().
    SizedForm* open(QSize size) {
        auto* f = new SizedForm(size);
        f->showAndActivate();
        return f;
    }

private slots:
    // QVERIFY ends the test at once if the desk could not be shown, so area_ is never read from a
    // desk that is not on screen.
    void init() {
        desk_ = std::make_unique<dvtest::SmallScreenDesk>();
        QVERIFY(desk_->shown());
        area_ = desk_->area();
    }
    void cleanup() { desk_.reset(); }

    // shrunk marks the one size that exceeds the area; for that row the form may come out smaller
    // than requested.
    void childWindowsOpenWholeInView_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("shrunk");
        QTest::newRow("small") << QSize(400, 300) << false;
        QTest::newRow("wide") << QSize(1000, 300) << false;
        QTest::newRow("larger than the area") << QSize(1400, 900) << true;
    }
    void childWindowsOpenWholeInView() {
        QFETCH(QSize, size);
        QFETCH(bool, shrunk);
        // Several windows open one after the other, as an editor and its lookups do.
        QList<SizedForm*> forms;
        // Eight forms of the same size, each opened after the last. Stepping each one further down
        // would push the later ones past the area's edges unless they are kept in view.
        for (int i = 0; i < 8; ++i) forms << open(size);
        for (SizedForm* f : forms) {
            // The failure message gives the offending window's position and size, for example
            // "120,80 400x300".
            QVERIFY2(wholeInView(f->subWindow()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                 .arg(f->subWindow()->x())
                                                                 .arg(f->subWindow()->y())
                                                                 .arg(f->subWindow()->width())
                                                                 .arg(f->subWindow()->height())));
            QVERIFY(f->close->isVisible());
            // The width check runs only for the rows that fit. For the oversize row, being whole
            // in view with the close button visible is all that is required.
            if (!shrunk) QVERIFY(f->size().width() >= size.width());
        }
        // The first one opens at the top left; the next ones step down from it.
        QCOMPARE(forms.at(0)->subWindow()->pos(), QPoint(0, 0));
        // Skipped for the oversize row, because a window shrunk to the area's height has no room
        // to step down and still stay whole in view.
        if (!shrunk) QVERIFY(forms.at(1)->subWindow()->y() > 0);
    }

    // The window is placed near the bottom right, then the main window shrinks to 800x500. The
    // window must slide back into view while keeping its size.
    void windowsMoveInWhenTheAreaShrinks() {
        SizedForm* f = open(QSize(500, 300));
        f->subWindow()->move(500, 300);
        const QSize before = f->subWindow()->size();
        area_->window()->resize(800, 500);
        // Polls while processing events, since the window may only move in after the resize has
        // gone through the event loop.
        QTRY_VERIFY(wholeInView(f->subWindow()));
        QCOMPARE(f->subWindow()->size(), before);  // moved in, not shrunk
    }

    // The opener is the window that was active when the lookup was last shown. Here that is the
    // editor, not the window activated most recently before it.
    void closingBringsTheOpenerBack() {
        SizedForm* editor = open(QSize(600, 400));
        SizedForm* lookup = open(QSize(400, 300));
        SizedForm* other = open(QSize(300, 200));
        // The user came back to the editor and opened the lookup from it.
        lookup->showAndActivate();
        other->unloadForm();
        area_->setActiveSubWindow(editor->subWindow());
        lookup->showAndActivate();
        QCOMPARE(area_->activeSubWindow(), lookup->subWindow());
        lookup->unloadForm();
        QCOMPARE(area_->activeSubWindow(), editor->subWindow());
    }

    // Enter on the focused accept button must count exactly one click. Escape typed into the line
    // edit must then unload the whole form.
    void escPressesTheCancelButtonAndEnterTheFocusedButton() {
        SizedForm* f = open(QSize(400, 300));
        f->accept->setFocus();
        QTest::keyClick(f->accept, Qt::Key_Return);
        QCOMPARE(f->accepted, 1);
        QTest::keyClick(f->box, Qt::Key_Escape);
        QVERIFY(f->isUnloaded());
    }

    void qtTextsAreSpanish() {
        // Installs the translations into the running application. The checks after it read the
        // default locale and two of Qt's own translation contexts.
        QVERIFY(dv::installSpanishTranslations(*QCoreApplication::instance()));
        QCOMPARE(QLocale().language(), QLocale::Spanish);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancelar"));
        QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Ver en:"));
        // The right-click menu of a text box.
        QLineEdit box;
        box.setText(QStringLiteral("texto"));
        // The caller owns the menu that createStandardContextMenu returns, so the unique_ptr
        // deletes it.
        std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
        QStringList texts;
        // Drops the '&' mnemonic markers and anything after a tab, so a text like
        // "&Copiar\tCtrl+C" is compared as "Copiar".
        for (QAction* a : menu->actions())
            texts << a->text().remove(QLatin1Char('&')).section(QLatin1Char('\t'), 0, 0);
        QVERIFY2(texts.contains(QStringLiteral("Copiar")), qPrintable(texts.join(QLatin1Char('|'))));
    }

    void searchBoxKeepsItsDefaultWithTheCaretAfterIt() {
        // The real input box: typing adds to the "%" instead of replacing it.
        dv::QtDialogs boxes;
        QString seenSelection = QStringLiteral("?");
        int seenCursor = -1;
        // The timer is armed before the call, because the input box runs modally and the call only
        // returns once the lambda has accepted it.
        QTimer::singleShot(50, this, [&] {
            auto* dlg = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            // With no modal input dialog the lambda returns without touching anything. The later
            // checks then fail on the "?" and -1 starting values.
            if (!dlg) return;
            if (auto* box = dlg->findChild<QLineEdit*>()) {
                seenSelection = box->selectedText();
                seenCursor = box->cursorPosition();
                QTest::keyClicks(box, QStringLiteral("B2"));
            }
            dlg->accept();
        });
        bool accepted = false;
        const QString typed = boxes.inputAfterDefault(QStringLiteral("Numero"), QStringLiteral("Busqueda"),
                                                      QStringLiteral("%"), &accepted);
        QVERIFY(accepted);
        // An empty selection with the caret at position 1 means the "%" was not selected. The
        // typed "B2" therefore lands after it and gives "%B2".
        QCOMPARE(seenSelection, QString());
        QCOMPARE(seenCursor, 1);
        QCOMPARE(typed, QStringLiteral("%B2"));
    }
};

// The .moc include below is needed because a Q_OBJECT class is declared in this .cpp file.
DV_TEST_CLASS(TestWindows)
#include "tst_windows.moc"
