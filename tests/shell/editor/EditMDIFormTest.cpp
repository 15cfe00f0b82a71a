/*
 * Drives the rich-text editor window through its menu actions, key events and file calls, then
 * checks the document, the files written and what the fake host recorded. Each test builds its own
 * Env and sets the host's replies (file name, answer, catalogue choice) before the action that
 * will ask for them. The host's lists of messages, questions, filters and window entries keep
 * growing within one Env, so a count covers all that happened since the Env was made or the list
 * was cleared. Formatting is mostly checked by writing RTF and reading it into a second document
 * or editor.
 */
#include "FakeHost.h"

#include "shell/base/ResourcePaths.h"
#include "shell/editor/EditMDIForm.h"
#include "shell/richtext/RtfReader.h"
#include "shell/richtext/RtfWriter.h"

#include "support/TempDir.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMdiArea>
#include <QSettings>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <QComboBox>
#include <gtest/gtest.h>
#include <memory>

using namespace wb::shell;
using namespace wb::shell::richtext;

namespace {

// The order of the members matters: host is built from tmp.path(), so tmp must come first. Tests
// declare the Env before their editors, so the editors are destroyed first; an editor still
// reports to the host while it is being destroyed.
struct Env {
    wbtest::TempDir tmp;
    FakeHost host{tmp.path()};
    Env()
    {
        // writeFile() and QFile create no folders, so those the tests write into, such as Text and
        // Config, must exist beforehand.
        for (const char* d : {"Text", "Config", "DB"})
            QDir(tmp.path()).mkpath(d);
    }
    // The editor has no parent here, so the unique_ptr is its owner. A modeless editor may also
    // schedule its own deletion when closed, so don't flush deferred deletes between close() and
    // the end of the pointer; destroying the editor first drops the pending event.
    std::unique_ptr<TEditMDIForm> editor(const QString& title = "Bericht", BoundTextField* field = nullptr, int mode = 0, bool modal = false)
    {
        return std::unique_ptr<TEditMDIForm>(TEditMDIForm::CreateEditor(nullptr, title, field, mode, modal, &host));
    }
};

// Sends only the press, straight to the widget, so it needs no focus and its effect is complete on
// return. A typed character is passed with k = 0 and the character in text.
void key(QWidget* w, int k, Qt::KeyboardModifiers m, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, k, m, text);
    QApplication::sendEvent(w, &press);
}

// Walks the menu tree depth first. Separators and other actions without text are left out, while a
// submenu gives its own title and then its entries.
void collect(const QList<QAction*>& actions, QStringList& out)
{
    for (QAction* a : actions) {
        if (!a->text().isEmpty())
            out << a->text();
        if (a->menu())
            collect(a->menu()->actions(), out);
    }
}

// A failed ASSERT leaves only this helper: the test is marked as failed but its caller runs on.
// The file is flushed and closed when f goes out of scope, so it can be read right after the call.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(TEditMDIForm, MenusCarryTheirGermanTexts)
{
    Env env;
    auto e = env.editor();
    QStringList texts;
    collect(e->menuBar()->actions(), texts);
    const char* expected[] = {"Datei", "Neu", "Öffnen...", "Speichern", "Speichern als...", "Datei einfügen...", "Kopfzeile", "Fußzeile",
                              "Laden...", "Kopf- und Fußzeile drucken", "Nie", "Auf allen Seiten", "Nicht auf der ersten Seite",
                              "Nur auf der letzten Seite", "Drucker einrichten...", "Drucken", "Drucken...", "Seitenansicht",
                              "PDF Export...", "Editor beenden", "Bearbeiten", "Rückgängig", "Wiederherstellen", "Ausschneiden",
                              "Kopieren", "Einfügen", "Löschen", "Alles auswählen", "Auswahl verbergen", "Suchen...", "Ersetzen...",
                              "Kopf- und Fußzeilen", "Ansicht", "Layout", "Layout ohne Kopf- und Fußzeile", "Normal",
                              "Normal mit Seitenumbruch", "Layout Doppelseite", "Absatzzeichen", "Tabellenlinien", "Statuszeile",
                              "Seitenwechsel", "Sonderzeichen...", "Tabelle...", "Grafik...", "Platzhalter...", "Felder",
                              "Seitennummer", "Nächste Seitennummer", "Vorherige Seitennummer", "Seitenanzahl", "Datum", "Uhrzeit",
                              "Extras", "Rechtschreibprüfung einstellen...", "Rechtschreibprüfung starten...", "Spell as you go",
                              "Anpassen...", "Format", "Zeichen...", "Absatz...", "Ränder...", "Tabulatoren...", "Bullets...",
                              "Seitenlayout...", "Formatvorlage...", "Kopf- und Fußzeilen...", "Tabellen nicht trennen",
                              "Tabellen Name...", "Formatvorlagen löschen", "Standardformatierung"};
    // Whole entries are compared, so "Drucken" and "Drucken..." must both be there. Order, nesting
    // and additional entries are not checked.
    for (const char* t : expected)
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(e->toolBars().size(), 9);
    EXPECT_EQ(e->ThumbWindow->windowTitle(), "Vorschau");
    EXPECT_EQ(e->windowTitle(), "Editor");
    // value(0) gives an empty string on an empty list, so a missing entry fails the check instead
    // of stopping the program. The title "Bericht" appears neither here nor in the caption.
    EXPECT_EQ(env.host.windowList.value(0), "add:neues Dokument");
    EXPECT_FALSE(e->action("actUndo")->isEnabled());
    EXPECT_EQ(e->action("actUndo")->statusTip(), "Undo");
}

TEST(TEditMDIForm, CaptionsModesAndPrintTitle)
{
    Env env;
    auto e = env.editor("Energieausweis");
    // Only the name is set; no such file exists. Caption and window-list entry follow the file
    // name, while the print job keeps the title passed at creation.
    e->SetFileName(env.tmp.file("a.rtf"));
    EXPECT_EQ(e->windowTitle(), "Editor - " + env.tmp.file("a.rtf"));
    EXPECT_EQ(env.host.windowList.last(), "replace:" + env.tmp.file("a.rtf"));
    EXPECT_EQ(e->printer()->docName(), "ZAM Warmbau 18: Energieausweis");
    EXPECT_TRUE(e->action("mnuKopfzeile")->isEnabled());

    FakeField field;
    // Bound to a field, in mode 2 and modal, the editor shows the bare title as its caption, turns
    // off the header and footer actions and has no minimize button.
    auto body = env.editor("Projektbeschreibung", &field, 2, true);
    EXPECT_EQ(body->windowTitle(), "Projektbeschreibung");
    EXPECT_FALSE(body->action("mnuKopfzeile")->isEnabled());
    EXPECT_FALSE(body->action("mnuFusszeile")->isEnabled());
    EXPECT_FALSE(body->windowFlags() & Qt::WindowMinimizeButtonHint);
    // Destroying the editor without close() is enough to take it off the window list.
    e.reset();
    EXPECT_EQ(env.host.windowList.last(), "remove");
}

TEST(TEditMDIForm, BoundFieldClosingAsksAndStores)
{
    // The expected outcome for each answer: Yes closes and stores, No closes and leaves the field
    // empty, Cancel keeps the window open and stores nothing.
    struct Case { QMessageBox::StandardButton answer; bool closes; bool stored; };
    const Case cases[] = {{QMessageBox::Yes, true, true}, {QMessageBox::No, true, false}, {QMessageBox::Cancel, false, false}};
    for (const Case& c : cases) {
        Env env;
        FakeField field;
        auto e = env.editor("Variantenbeschreibung", &field, 2, true);
        EXPECT_TRUE(e->document().body()->isEmpty());
        e->show();
        EXPECT_TRUE(e->close());  // unchanged: no question
        EXPECT_TRUE(env.host.questions.isEmpty());
        // The close above only hid the window, since a modal editor outlives it; it is shown again
        // so that the second close starts from a visible window.
        e->show();
        e->WPRichText->textCursor().insertText("Neuer Text");
        env.host.answer = c.answer;
        EXPECT_EQ(e->close(), c.closes);
        // ASSERT, because the next line indexes the list. One entry also proves that the earlier,
        // unchanged close added none.
        ASSERT_EQ(env.host.questions.size(), 1);
        EXPECT_EQ(env.host.questions[0], QString::fromUtf8("Bestätigung|Änderungen in 'Variantenbeschreibung' speichern?"));
        EXPECT_EQ(!field.value.isEmpty(), c.stored);
        EXPECT_EQ(field.edits, c.stored ? 1 : 0);
        if (c.stored) {
            // The stored value is RTF, so it is parsed and its text compared; the exact markup is
            // left open.
            RichDocument back;
            RtfReader r;
            ASSERT_TRUE(r.read(field.value, back));
            EXPECT_EQ(back.body()->toPlainText(), "Neuer Text");
        }
    }
}

TEST(TEditMDIForm, KeysToggleAttributesAndSaveReopenKeepsFormatting)
{
    Env env;
    auto e = env.editor();
    e->show();
    QWidget* w = e->WPRichText;
    // Pairs a Ctrl key with the attribute it must switch: F for bold, K for italic, U for
    // underline.
    struct Case { int key; std::function<bool(const QTextCharFormat&)> on; };
    const Case cases[] = {{Qt::Key_F, [](const QTextCharFormat& f) { return f.fontWeight() == QFont::Bold; }},
                          {Qt::Key_K, [](const QTextCharFormat& f) { return f.fontItalic(); }},
                          {Qt::Key_U, [](const QTextCharFormat& f) { return f.fontUnderline(); }}};
    for (const Case& c : cases) {
        // With no selection the key changes the format for the text typed next, which is what
        // currentCharFormat() returns. The second press must undo the first, so each case leaves
        // the format as it found it.
        key(w, c.key, Qt::ControlModifier);
        EXPECT_TRUE(c.on(e->WPRichText->currentCharFormat()));
        key(w, c.key, Qt::ControlModifier);
        EXPECT_FALSE(c.on(e->WPRichText->currentCharFormat()));
    }
    EXPECT_TRUE(e->document().body()->isEmpty());  // the keys themselves are swallowed
    // Bold goes on, four characters are typed, bold goes off, then " normal" follows. This puts
    // the change of format exactly between positions 4 and 5, which the fragments check after
    // reloading.
    key(w, Qt::Key_F, Qt::ControlModifier);
    for (QChar ch : QString("Fett"))
        key(w, 0, Qt::NoModifier, ch);
    key(w, Qt::Key_F, Qt::ControlModifier);
    e->WPRichText->textCursor().insertText(" normal");
    env.host.saveName = env.tmp.file("brief.rtf");
    ASSERT_TRUE(e->saveAs());
    EXPECT_EQ(e->fileName(), env.tmp.file("brief.rtf"));
    EXPECT_FALSE(e->isModified());
    EXPECT_TRUE(e->close());

    // A second editor, so that the formatting can come only from the file.
    auto again = env.editor();
    ASSERT_TRUE(again->loadFile(env.tmp.file("brief.rtf")));
    const QTextBlock b = again->document().body()->begin();
    EXPECT_EQ(b.text(), "Fett normal");
    // Qt splits a block into fragments where the character format changes: the first must be
    // exactly "Fett" in bold, the next one not bold.
    auto it = b.begin();
    EXPECT_EQ(it.fragment().text(), "Fett");
    EXPECT_EQ(it.fragment().charFormat().fontWeight(), QFont::Bold);
    ++it;
    EXPECT_NE(it.fragment().charFormat().fontWeight(), QFont::Bold);

    // a file that is not RTF loads as plain text
    writeFile(env.tmp.file("notiz.asc"), "{kein rtf}\nZeile");
    ASSERT_TRUE(again->loadFile(env.tmp.file("notiz.asc")));
    EXPECT_EQ(again->document().body()->toPlainText(), "{kein rtf}\nZeile");
}

TEST(TEditMDIForm, CatalogueInsertsUseTheVariant)
{
    Env env;
    auto e = env.editor();
    env.host.choose = "heiz";
    e->action("actPlaceholder")->trigger();
    env.host.choose = "energie";
    e->action("actCtxPicture")->trigger();
    // Changed between the two inserts on purpose: the picture keeps "Stammdaten", the table gets
    // "Variante 2". Each insert lands behind the one before, so the final string also shows the
    // order.
    env.host.variant = "Variante 2";
    env.host.choose = "u-w";
    e->action("actCtxTable")->trigger();
    env.host.choose.clear();
    e->action("actCtxPlaceholder")->trigger();  // cancelled: nothing
    EXPECT_EQ(e->document().body()->toPlainText(), "#V12{{#G\"Energiebilanz\";Stammdaten}}{{#T\"U-Werte\";Variante 2}}");
}

TEST(TEditMDIForm, PicturesByExtension)
{
    Env env;
    auto e = env.editor();
    QImage img(40, 20, QImage::Format_RGB32);
    img.fill(Qt::blue);
    // The upper-case ending checks that the extension is matched without regard to case.
    ASSERT_TRUE(img.save(env.tmp.file("bild.PNG"), "PNG"));
    ASSERT_TRUE(img.save(env.tmp.file("bild.bmp"), "BMP"));
    writeFile(env.tmp.file("bild.xyz"), "x");
    writeFile(env.tmp.file("bild.wmf"), "x");
    EXPECT_TRUE(e->insertPictureFile(env.tmp.file("bild.PNG")));
    EXPECT_TRUE(e->insertPictureFile(env.tmp.file("bild.bmp")));
    EXPECT_FALSE(e->insertPictureFile(env.tmp.file("bild.xyz")));
    // Has to come before the WMF attempt: an unknown extension is refused without a message, WMF
    // is refused with one.
    EXPECT_TRUE(env.host.messages.isEmpty());
    EXPECT_FALSE(e->insertPictureFile(env.tmp.file("bild.wmf")));
    ASSERT_EQ(env.host.messages.size(), 1);
    EXPECT_TRUE(env.host.messages[0].contains("WMF"));
    EXPECT_EQ(e->document().pictures.size(), 2);
    // both are written as PNG and read back
    RichDocument back;
    RtfReader r;
    // The bytes go into a separate document, so the two pictures and their kind are taken from the
    // RTF and not from the editor's memory.
    ASSERT_TRUE(r.read(RtfWriter::write(e->document()), back));
    EXPECT_EQ(back.pictures.size(), 2);
    for (const Picture& p : back.pictures)
        EXPECT_EQ(p.kind, Picture::Kind::Png);
}

TEST(TEditMDIForm, TableNameAndStyles)
{
    Env env;
    auto e = env.editor();
    env.host.newTableName = "Heizlast";
    e->action("actTableName")->trigger();
    EXPECT_EQ(env.host.messages, QStringList{"Keine Tabelle vorhanden!"});
    QTextCursor c = e->WPRichText->textCursor();
    QTextTable* t = c.insertTable(2, 2);
    // The action names the table that holds the caret. Inserting through the copy c does not put
    // the widget's caret in a cell, so it is placed in the last cell here, rows and columns
    // counting from 0.
    e->WPRichText->setTextCursor(t->cellAt(1, 1).firstCursorPosition());
    // Cleared so that the later isModified() can only come from naming the table, not from
    // inserting it.
    e->setModified(false);
    e->action("actTableName")->trigger();
    EXPECT_EQ(RichDocument::tableName(t), "Heizlast");
    EXPECT_TRUE(e->isModified());

    // "Standardformatierung" resets the selection only
    e->WPRichText->setTextCursor(QTextCursor(e->document().body()));
    QTextCursor w = e->WPRichText->textCursor();
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    w.insertText("fett rest", bold);
    // Selects positions 0 to 4, the word "fett" of the nine bold characters, and only this part
    // may lose its bold.
    w.setPosition(0);
    w.setPosition(4, QTextCursor::KeepAnchor);
    e->WPRichText->setTextCursor(w);
    e->action("actStandardFormat")->trigger();
    // Moving without KeepAnchor drops the selection and leaves the caret inside " rest". The
    // action must then change nothing, so " rest" stays one bold fragment.
    w.setPosition(7);
    e->WPRichText->setTextCursor(w);
    e->action("actStandardFormat")->trigger();
    const QTextBlock first = e->document().body()->begin();
    auto frag = first.begin();
    EXPECT_EQ(frag.fragment().text(), "fett");
    EXPECT_NE(frag.fragment().charFormat().fontWeight(), QFont::Bold);
    ++frag;
    EXPECT_EQ(frag.fragment().text(), " rest");
    EXPECT_EQ(frag.fragment().charFormat().fontWeight(), QFont::Bold);

    // the shipped report styles by their names, as the reports read them (no comment of the file)
    QStringList names;
    for (const auto& st : e->document().styles)
        names << st.name;
    EXPECT_TRUE(names.contains("Standard")) << names.join(", ").toStdString();
    EXPECT_TRUE(names.contains(QString::fromUtf8("Überschrift 1"))) << names.join(", ").toStdString();
    for (const QString& n : names)
        EXPECT_FALSE(n.contains("/*") || n.contains("Paragraph") || n.contains('"')) << n.toStdString();
    if (auto* box = e->findChild<QComboBox*>("cbStyle")) {
        for (int i = 0; i < box->count(); ++i)
            EXPECT_FALSE(box->itemText(i).contains("/*")) << box->itemText(i).toStdString();
    }

    // The list must lose a style added by hand as well as those it started with.
    e->document().styles.append({1, "Titel", {}, {}});
    e->action("actDeleteStyles")->trigger();
    EXPECT_TRUE(e->document().styles.isEmpty());
}

TEST(TEditMDIForm, TemplatesByCaptionAndTextModules)
{
    Env env;
    FakeField field;
    auto e = env.editor("Projektbeschreibung", &field, 2, true);
    EXPECT_EQ(e->templateFileName(), "prjvorg.rtf");
    // The outcome depends on whether a template is shipped with the resources, so the message is
    // expected only without one. The messages are cleared afterwards because a later check counts
    // them from zero.
    if (!QFile::exists(wb::resourceFile("prjvorg.rtf"))) {
        e->action("actTemplateLoad")->trigger();  // none saved, none shipped: said so
        ASSERT_EQ(env.host.messages.size(), 1);
        EXPECT_TRUE(env.host.messages[0].contains("prjvorg.rtf"));
        EXPECT_FALSE(e->isModified());
        env.host.messages.clear();
    }
    e->WPRichText->textCursor().insertText("Vorlage");
    e->action("actTemplateSave")->trigger();
    EXPECT_TRUE(QFile::exists(env.tmp.file("Config/prjvorg.rtf")));
    // Text and modified flag are both reset, so that "Vorlage" and the flag seen below can only
    // come from loading the saved template.
    e->WPRichText->clear();
    e->setModified(false);
    e->action("actTemplateLoad")->trigger();
    EXPECT_EQ(e->document().body()->toPlainText(), "Vorlage");
    EXPECT_TRUE(e->isModified());

    FakeField other;
    // This title has no template name, so loading and saving must both leave the text as it is.
    auto x = env.editor("Zusatztext", &other, 2, true);
    EXPECT_EQ(x->templateFileName(), "");
    x->WPRichText->textCursor().insertText("bleibt");
    x->action("actTemplateLoad")->trigger();
    x->action("actTemplateSave")->trigger();
    EXPECT_EQ(x->document().body()->toPlainText(), "bleibt");
    auto noField = env.editor("Projekt");
    EXPECT_FALSE(QFile::exists(env.tmp.file("Config/varvorg.rtf")));

    // text modules come from the text folder only
    writeFile(env.tmp.file("Text/mod.rtf"), "{\\rtf1 Baustein {\\b fett}}");
    writeFile(env.tmp.file("evil.rtf"), "{\\rtf1 draussen}");
    // Gives the editor a name to keep: inserting a module must not replace it with the module's
    // file name.
    x->SetFileName("Zusatztext");
    // The first choice is refused with one message and the text stays. The second replaces the
    // whole body, so "bleibt" is gone, and marks the document as modified.
    env.host.choose = "boese";
    x->action("actCtxTextModule")->trigger();
    EXPECT_EQ(x->document().body()->toPlainText(), "bleibt");
    EXPECT_EQ(env.host.messages.size(), 1);
    env.host.choose = "einl";
    x->setModified(false);
    x->action("actCtxTextModule")->trigger();
    EXPECT_EQ(x->document().body()->toPlainText(), "Baustein fett");
    EXPECT_TRUE(x->isModified());
    EXPECT_EQ(x->fileName(), "Zusatztext");
}

TEST(TEditMDIForm, PrintOptionPdfExportAndPrinting)
{
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext missing";
    Env env;
    auto e = env.editor("Bericht 7");
    // Two pages, split by \page, with a page-number field in the header whose stored result is 1.
    // The stored number matters: page two must print "Kopf 2", so the field is worked out anew for
    // each page.
    ASSERT_TRUE(e->loadRtf("{\\rtf1{\\header Kopf {\\field{\\*\\fldinst PAGE}{\\fldrslt 1}}}Seite eins\\par\\page Seite zwei}"));
    e->action("actPrintHF2")->trigger();
    EXPECT_EQ(e->document().variable("PrintHeaderFooter"), "2");
    EXPECT_TRUE(e->action("actPrintHF2")->isChecked());
    env.host.saveName = env.tmp.file("bericht.pdf");
    // With this setting the export also hands the finished file to the host to open, which records
    // the path.
    env.host.settingsValue.pdfAutostart = true;
    e->action("actPdfExport")->trigger();
    ASSERT_TRUE(QFile::exists(env.tmp.file("bericht.pdf")));
    EXPECT_EQ(env.host.opened, QStringList{env.tmp.file("bericht.pdf")});
    QProcess p;
    p.start("pdftotext", {env.tmp.file("bericht.pdf"), "-"});
    p.waitForFinished();
    // pdftotext ends each page with a form feed, so pages[0] is the first page and pages[1] the
    // second. The header must be missing from the first and present on the second.
    const QStringList pages = QString::fromUtf8(p.readAllStandardOutput()).split('\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_FALSE(pages[0].contains("Kopf"));
    EXPECT_TRUE(pages[1].contains("Kopf 2"));
    EXPECT_TRUE(pages[1].contains("Seite zwei"));

    // Sends the printer's output to a PDF file, so printing needs no real device.
    e->printer()->setOutputFormat(QPrinter::PdfFormat);
    e->printer()->setOutputFileName(env.tmp.file("druck.pdf"));
    e->action("actPrint")->trigger();
    EXPECT_EQ(e->printer()->docName(), "ZAM Warmbau 18: Bericht 7");
    EXPECT_TRUE(QFile::exists(env.tmp.file("druck.pdf")));
}

TEST(TEditMDIForm, StatusBarPageBreakFieldsAndHeaderFooterFiles)
{
    Env env;
    auto e = env.editor();
    e->show();
    e->WPRichText->textCursor().insertText("eins");
    e->action("actPageBreak")->trigger();
    e->WPRichText->textCursor().insertText("zwei");
    // Called directly, so the panel is up to date before it is read. The caret stands behind
    // "zwei", on the second of two pages.
    e->updateStatus();
    EXPECT_EQ(e->statusPanel0->text(), "Seite 2/2 Zeile 2");
    // The inserted field shows its value at once: "2" directly behind "zwei".
    e->action("actField1")->trigger();
    EXPECT_TRUE(e->document().body()->toPlainText().endsWith("zwei2"));
    EXPECT_TRUE(e->action("actUndo")->isEnabled());
    // With something to undo, the tip names it after "Undo: "; in a fresh editor it is the bare
    // word.
    EXPECT_TRUE(e->action("actUndo")->statusTip().startsWith("Undo: "));

    QTextCursor(e->document().part(RichDocument::Part::Footer)).insertText("Fuss");
    ASSERT_TRUE(e->saveHeaderFooter(env.tmp.file("hf.rtf")));
    auto other = env.editor();
    other->WPRichText->textCursor().insertText("Text bleibt");
    // Loading brings in the footer alone: this editor keeps its own body and takes none of the
    // text from the document that was saved.
    ASSERT_TRUE(other->loadHeaderFooter(env.tmp.file("hf.rtf")));
    EXPECT_EQ(other->document().part(RichDocument::Part::Footer)->toPlainText(), "Fuss");
    EXPECT_EQ(other->document().body()->toPlainText(), "Text bleibt");
}
TEST(TEditMDIForm, TableLinesAndClosingWithFocus)
{
    Env env;
    auto e = env.editor();
    e->resize(900, 600);
    e->show();
    e->WPRichText->setFocus();
    QTextCursor c = e->WPRichText->textCursor();
    QTextTableFormat tf;
    // Without a border of its own the table shows only the editor's helper lines, so these are
    // what can differ between the two images.
    tf.setBorder(0);
    QTextTable* t = c.insertTable(3, 3, tf);
    t->cellAt(1, 1).firstCursorPosition().insertText("B");
    e->showHeaderFooterManager();
    // Lets pending layout and paint events finish, so the first image shows a settled window.
    QApplication::processEvents();
    const QImage with = e->WPRichText->viewport()->grab().toImage();
    e->action("actTableLines")->trigger();
    EXPECT_FALSE(e->action("actTableLines")->isChecked());
    const QImage without = e->WPRichText->viewport()->grab().toImage();
    EXPECT_NE(with, without);
    e.reset();  // the text control loses the focus after its document: no crash
}

TEST(TEditMDIForm, ProtectedTextAndPageGaps)
{
    Env env;
    auto e = env.editor();
    e->show();
    ASSERT_TRUE(e->loadRtf("{\\rtf1 frei {\\protect fest} frei}"));
    QTextCursor c(e->document().body());
    c.setPosition(7);  // inside "fest"
    e->WPRichText->setTextCursor(c);
    key(e->WPRichText, 0, Qt::NoModifier, "x");
    // Typing and deleting are tried separately: neither may change protected text. The same key at
    // position 1, in free text, must work and gives "fxrei".
    key(e->WPRichText, Qt::Key_Backspace, Qt::NoModifier);
    EXPECT_EQ(e->document().body()->toPlainText(), "frei fest frei");
    c.setPosition(1);
    e->WPRichText->setTextCursor(c);
    key(e->WPRichText, 0, Qt::NoModifier, "x");
    EXPECT_EQ(e->document().body()->toPlainText(), "fxrei fest frei");

    e->action("actPageBreak")->trigger();
    e->action("actLayout3")->trigger();
    EXPECT_EQ(e->layoutMode(), TEditMDIForm::NormalPageBreaks);
    // One page break makes two pages, and the list holds only the start of the second. Switching
    // back to layout 0 must empty it.
    EXPECT_EQ(e->WPRichText->pageStarts.size(), 1);
    e->action("actLayout0")->trigger();
    EXPECT_TRUE(e->WPRichText->pageStarts.isEmpty());
}

TEST(TEditMDIForm, SavingWritesTheLoadedOrChosenFileAndNamesTheDocument)
{
    Env env;
    auto e = env.editor("(unbenannt)");
    e->SetFileName("");  // the same name: nothing changes
    EXPECT_EQ(e->windowTitle(), "Editor");
    EXPECT_EQ(env.host.windowList, QStringList{"add:neues Dokument"});
    // a document name that is no file: "Speichern" asks, and writes nothing when nothing is chosen
    e->SetFileName("(unbenannt)");
    e->WPRichText->textCursor().insertText("eins");
    // Clears away a file that may be left in the working folder, so that finding none after save()
    // says something about this save.
    QFile::remove(QDir::current().filePath("(unbenannt)"));
    EXPECT_FALSE(e->save());
    // The host records a filter for each file dialog, so the size of this list tells how often the
    // user was asked.
    EXPECT_EQ(env.host.filters.size(), 1);
    EXPECT_FALSE(QFile::exists(QDir::current().filePath("(unbenannt)")));
    env.host.saveName = env.tmp.file("a.rtf");
    ASSERT_TRUE(e->save());
    EXPECT_EQ(e->windowTitle(), "Editor - " + env.tmp.file("a.rtf"));
    // "Speichern als..." renames the caption and the window-list entry
    env.host.saveName = env.tmp.file("b.txt");
    ASSERT_TRUE(e->saveAs());
    EXPECT_EQ(e->windowTitle(), "Editor - " + env.tmp.file("b.txt"));
    EXPECT_EQ(env.host.windowList.last(), "replace:" + env.tmp.file("b.txt"));
    // later saves go to that file without asking
    e->WPRichText->textCursor().insertText(" zwei");
    // An empty name acts as a cancelled dialog: had save() asked again, it would return false.
    env.host.saveName.clear();
    ASSERT_TRUE(e->save());
    QFile txt(env.tmp.file("b.txt"));
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    // The .txt ending selects plain text, so the file holds the words without markup. a.rtf still
    // has only "eins", which the reload below relies on.
    EXPECT_EQ(txt.readAll(), "eins zwei");

    // a loaded file is saved back to itself
    auto again = env.editor("Dokument");
    ASSERT_TRUE(again->loadFile(env.tmp.file("a.rtf")));
    // After loading, the caret is at the start, so the new text goes in front: "neu eins".
    again->WPRichText->textCursor().insertText("neu ");
    const int asked = int(env.host.filters.size());
    ASSERT_TRUE(again->save());
    EXPECT_EQ(env.host.filters.size(), asked);
    RichDocument back;
    ASSERT_TRUE(RtfReader::loadAny(env.tmp.file("a.rtf"), back, nullptr));
    EXPECT_EQ(back.body()->toPlainText(), "neu eins");
}

TEST(TEditMDIForm, ClosedMdiEditorGoesWithItsFrame)
{
    Env env;
    QMdiArea area;
    env.host.mdi = &area;
    // Held by QPointer, not by unique_ptr: the editor is deleted along with its frame, and the
    // pointer turns null when that happens.
    QPointer<TEditMDIForm> e = TEditMDIForm::CreateEditor(nullptr, "Bericht", nullptr, 0, false, &env.host);
    ASSERT_EQ(area.subWindowList().size(), 1);
    QPointer<QMdiSubWindow> frame = area.subWindowList().first();
    e->action("actClose")->trigger();  // "Editor beenden"
    // Closing only schedules the deletion. No event loop runs in the test, so the deferred deletes
    // are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(e.isNull());
    EXPECT_TRUE(frame.isNull());
    EXPECT_EQ(env.host.windowList.last(), "remove");

    // an owner that is itself an MDI child (a project window) and a host without MDI area: the
    // editor is a window of its own, and closing it leaves the owner
    env.host.mdi = nullptr;
    QPointer<QMdiSubWindow> owner = area.addSubWindow(new QWidget);
    owner->show();
    QPointer<TEditMDIForm> own = TEditMDIForm::CreateEditor(owner, "Kurzergebnisse", nullptr, 0, false, &env.host);
    // It is a top-level window and yet a child of owner, so it would be deleted with it; the
    // checks below show that the reverse does not hold.
    EXPECT_TRUE(own->isWindow());
    EXPECT_EQ(own->parentWidget(), owner.data());
    own->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(own.isNull());
    ASSERT_FALSE(owner.isNull());
    EXPECT_FALSE(owner->isHidden());

    // a modal one stays for its caller
    FakeField field;
    auto modal = env.editor("Projektbeschreibung", &field, 2, true);
    modal->show();
    EXPECT_TRUE(modal->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(modal->windowTitle(), "Projektbeschreibung");
}

// An MDI editor opens over the whole area the first time, then where the user left its frame,
// and never beyond the area it opens in.
TEST(TEditMDIForm, MdiEditorFrameFillsTheAreaThenKeepsTheUsersPlaceWithinIt)
{
    Env env;
    // settings of this test's own: other processes of the suite close editors at the same time
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, env.tmp.path());
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    env.host.mdi = &area;
    // Returns the frame, not the editor. Subwindows are listed in the order they were created, so
    // the last one is the new one.
    const auto open = [&] {
        TEditMDIForm::CreateEditor(nullptr, "Bericht", nullptr, 0, false, &env.host);
        return area.subWindowList().last();
    };
    // Flushes the deletion so that the old frame is out of the list before the next one opens.
    const auto closeLast = [&] {
        area.subWindowList().last()->widget()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    // Measured on the viewport, because that is the space the frames live in; the area itself may
    // be larger by its border.
    const QRect whole(QPoint(0, 0), area.viewport()->size());

    EXPECT_EQ(open()->geometry(), whole);
    area.subWindowList().last()->setGeometry(60, 40, 640, 420);
    closeLast();
    EXPECT_EQ(open()->geometry(), QRect(60, 40, 640, 420));
    closeLast();

    // The remembered frame reaches to x = 700 and y = 460, beyond the smaller area on both sides.
    // Only staying inside is required, not a particular size.
    area.resize(500, 350);
    const QRect small(QPoint(0, 0), area.viewport()->size());
    const QRect r = open()->geometry();
    EXPECT_TRUE(small.contains(r)) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
    closeLast();
    // Without this, later tests in the same process would keep their settings in a folder that is
    // removed with env. The test uses only EXPECT, so a failed check cannot skip this step.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

TEST(TEditMDIForm, PictureDialogFilterAndDroppedFiles)
{
    Env env;
    auto e = env.editor();
    e->action("actPicture")->trigger();
    ASSERT_EQ(env.host.filters.size(), 1);
    EXPECT_TRUE(env.host.filters[0].startsWith("Alle (*.png;*.gif;*.jpeg;*.jpg;*.bmp);;"));
    // Qt's dialogs match patterns separated by blanks
    EXPECT_EQ(qtNameFilter("Alle (*.png;*.gif;*.jpeg;*.jpg;*.bmp);;PNG (*.png)"), "Alle (*.png *.gif *.jpeg *.jpg *.bmp);;PNG (*.png)");
    EXPECT_EQ(qtNameFilter("RTF-Dateien (*.rtf)"), "RTF-Dateien (*.rtf)");

    // a dropped picture becomes a picture, a dropped text file its text
    QImage img(8, 8, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(env.tmp.file("punkt.png"), "PNG"));
    writeFile(env.tmp.file("notiz.txt"), "Notiz");
    // Emitting the signal stands in for a real drag and drop, with both kinds of file in one drop.
    emit e->WPRichText->filesDropped({env.tmp.file("punkt.png"), env.tmp.file("notiz.txt")});
    EXPECT_EQ(e->document().pictures.size(), 1);
    EXPECT_TRUE(e->document().body()->toPlainText().endsWith("Notiz"));
    // PNG data carries the letters "PNG" in its signature, so they would show up here if the
    // picture had been inserted as text.
    EXPECT_FALSE(e->document().body()->toPlainText().contains("PNG"));
}

TEST(TEditMDIForm, DamagedFieldTextIsReportedAndKept)
{
    Env env;
    FakeField field;
    // Two groups are opened and none is closed. The value is set before the editor is created,
    // because it is read during creation.
    field.value = "{\\rtf1 {\\b kaputt";
    auto e = env.editor("Projektbeschreibung", &field, 2, true);
    ASSERT_EQ(env.host.messages.size(), 1);
    e->show();
    // The failed load must not count as a change: the window closes without a question and the
    // field keeps its text unaltered.
    EXPECT_TRUE(e->close());
    EXPECT_TRUE(env.host.questions.isEmpty());
    EXPECT_EQ(field.value, "{\\rtf1 {\\b kaputt");
}
