/*
 * Implements a rich text editor window that edits either a bound text field or a document file,
 * together with the text widget that draws page and table lines and guards protected text.
 * Commands are named actions registered through add() and shared by the menus, toolbars and
 * context menu; their handlers change the document held in m_doc. A newly loaded document is read
 * into a separate object first and swapped in by replaceDocument, after which bindDocument
 * connects view, highlighter and undo hints to the new body. Changes to the body discard the
 * cached page layout, which is rebuilt when the status bar, the preview or a page field next asks
 * for it. The constructor has to build the actions before the menus, the toolbars and
 * bindDocument, because these look actions up by name. Closing asks about changes, stores the
 * window layout and decides who frees the editor.
 */
#include "shell/editor/EditMDIForm.h"
#include "shell/loadui/MdiPlacement.h"
#include "shell/base/SafeFile.h"
#include "shell/base/StateSeal.h"

#include "shell/base/Cp1252.h"
#include "shell/base/Exceptions.h"
#include "shell/base/ResourcePaths.h"
#include "shell/editor/EditorDialogs.h"
#include "shell/editor/LexSuch.h"
#include "shell/richtext/Paginator.h"
#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RtfReader.h"
#include "shell/loadui/LoadProgressDialog.h"
#include "shell/richtext/RtfWriter.h"
#include "shell/richtext/SpellChecker.h"

#include <QAbstractTextDocumentLayout>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QDockWidget>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPainter>
#include <QScrollBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QTextList>
#include <QTextTable>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <algorithm>

namespace wb::shell {

using namespace richtext;

namespace {

// A document file read under the progress dialog ("Abbrechen" leaves the window as it was).
bool loadShowingProgress(QWidget* window, const QString& path, RichDocument& d, QString* error)
{
    // The dialog is attached to the editor only while that is on screen; a null or hidden window
    // gives it no parent.
    LoadProgressDialog progress(window && window->isVisible() ? window : nullptr,
                                QStringLiteral("Die Datei \"%1\" wird geladen ...").arg(QFileInfo(path).fileName()));
    return RtfReader::loadAny(path, d, error, &progress);
}

} // namespace

// Page layout of the body for the status bar and the preview, rebuilt after changes.
class PageCache {
public:
    // Lays the whole document out once, in the constructor; the object is not updated afterwards.
    // After a change TEditMDIForm drops it and builds a new one, so keepTables is also fixed for
    // its lifetime.
    explicit PageCache(const RichDocument& doc, bool keepTables)
        : m_device(1, 1, QImage::Format_RGB32)
    {
        // The image is a 1 x 1 measuring device, not a canvas: its resolution alone matters. 3780
        // dots per metre times 0.0254 metres per inch gives about 96 dots per inch, whatever
        // screen the editor runs on.
        m_device.setDotsPerMeterX(3780);
        m_device.setDotsPerMeterY(3780);
        PrintSettings s;
        s.keepTables = keepTables;
        m_pages = std::make_unique<Paginator>(doc, &m_device, s);
    }
    const Paginator& pages() const { return *m_pages; }

private:
    // Must stay declared before m_pages. Members are destroyed in reverse order, so the paginator,
    // which was given this device's address, goes first.
    QImage m_device;
    std::unique_ptr<Paginator> m_pages;
};

// Leads the document name of a print job, both when CreateEditor sets it first and when
// printTitle() builds it anew for printNow().
static const QString kProduct = QStringLiteral("ZAM Warmbau 18");

// ---------------------------------------------------------------------------------------------
RichTextEdit::RichTextEdit(QWidget* parent) : QTextEdit(parent)
{
    setObjectName(QStringLiteral("WPRichText"));
    setAcceptDrops(true);
}

// The format at the cursor decides the new state for the whole selection, so a mixed selection
// becomes uniform: if the cursor's format is bold, the entire selection turns normal. Without a
// selection the format applies to what is typed next. DemiBold and heavier count as bold, the same
// limit syncFormatControls uses for the button.
void RichTextEdit::toggleBold()
{
    QTextCharFormat f;
    f.setFontWeight(currentCharFormat().fontWeight() >= QFont::DemiBold ? QFont::Normal : QFont::Bold);
    mergeCurrentCharFormat(f);
}

void RichTextEdit::toggleItalic()
{
    QTextCharFormat f;
    f.setFontItalic(!currentCharFormat().fontItalic());
    mergeCurrentCharFormat(f);
}

void RichTextEdit::toggleUnderline()
{
    QTextCharFormat f;
    f.setFontUnderline(!currentCharFormat().fontUnderline());
    mergeCurrentCharFormat(f);
}

// Handles the three format shortcuts, then refuses keys that would change protected text, and
// leaves the rest to QTextEdit. This check covers key presses; commands that edit through a cursor
// do not pass here.
void RichTextEdit::keyPressEvent(QKeyEvent* e)
{
    // The comparison is exact, so Ctrl+Shift+F is not taken as Ctrl+F. The letters follow the
    // German captions: F for Fett, K for Kursiv, U for Unterstrichen.
    if (e->modifiers() == Qt::ControlModifier) {
        switch (e->key()) {
        case Qt::Key_F: toggleBold(); e->accept(); return;
        case Qt::Key_K: toggleItalic(); e->accept(); return;
        case Qt::Key_U: toggleUnderline(); e->accept(); return;
        default: break;
        }
    }
    // protected text cannot be changed
    const bool edits = !e->text().isEmpty() || e->key() == Qt::Key_Backspace || e->key() == Qt::Key_Delete;
    if (edits && !(e->modifiers() & Qt::ControlModifier && e->text().isEmpty())) {
        QTextCursor c = textCursor();
        // Tells whether the character that follows pos is protected. A cursor's charFormat()
        // describes the character before its position, so the probe is first moved one on: for pos
        // 5 it ends at 6 and reports the character at 5. The document's last position has no
        // character after it and counts as unprotected.
        auto isProtected = [&](int pos) {
            QTextCursor p(document());
            p.setPosition(pos);
            if (pos < document()->characterCount() - 1) {
                p.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
                return p.charFormat().property(prop::Protected).toBool();
            }
            return false;
        };
        bool blocked = false;
        // One protected character anywhere in the selection is enough to refuse the key, since
        // typing or deleting would remove the selection as a whole.
        if (c.hasSelection()) {
            for (int p = c.selectionStart(); p < c.selectionEnd() && !blocked; ++p)
                blocked = isProtected(p);
        } else if (e->key() == Qt::Key_Backspace) {
            blocked = c.position() > 0 && isProtected(c.position() - 1);
        } else if (e->key() == Qt::Key_Delete) {
            blocked = isProtected(c.position());
        } else if (!e->text().isEmpty()) {
            // Typing is refused only between two protected characters, so text can still be added
            // at either edge of a protected run. With characters 3 to 7 protected, typing at
            // position 3 or 8 is allowed and at 5 refused, while Backspace at 8 and Delete at 3
            // are refused because they would remove a protected character.
            blocked = c.position() > 0 && isProtected(c.position() - 1) && isProtected(c.position());
        }
        if (blocked) {
            emit protectedEditBlocked();
            e->accept();
            return;
        }
    }
    QTextEdit::keyPressEvent(e);
}

// Paints the text first and then the page lines and table lines over it. These lines are
// decoration of the view: they are not part of the document and so appear neither in print nor in
// a saved file.
void RichTextEdit::paintEvent(QPaintEvent* e)
{
    QTextEdit::paintEvent(e);
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    QPainter p(viewport());
    if (!pageStarts.isEmpty()) {
        // the gaps between pages read " Seite " and the number
        p.save();
        // Layout coordinates start at the top of the document, so the painter is shifted by the
        // scroll position. The surrounding save and restore matter, because the table part below
        // shifts the same painter again and would otherwise be moved twice.
        p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
        p.setPen(QPen(Qt::gray, 1, Qt::DashLine));
        for (int i = 0; i < pageStarts.size(); ++i) {
            // A start position beyond the current text finds no block and is skipped. This can
            // happen between an edit and the deferred updateStatus() that brings pageStarts up to
            // date.
            const QTextBlock b = document()->findBlock(pageStarts[i]);
            if (!b.isValid())
                continue;
            const qreal y = layout->blockBoundingRect(b).top();
            // The scroll value is added to the width because the painter is shifted left by it;
            // without it the line would end short of the right edge in a view scrolled sideways.
            p.drawLine(QPointF(0, y), QPointF(viewport()->width() + horizontalScrollBar()->value(), y));
            // pageStarts leaves out the first page, so entry 0 belongs to page 2 and the label is
            // i + 2.
            p.drawText(QPointF(4, y - 2), QStringLiteral(" Seite %1").arg(i + 2));
        }
        p.restore();
    }
    if (!showTableLines)
        return;
    p.setPen(QPen(QColor(160, 160, 160), 1, Qt::DotLine));
    p.translate(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
    // Visits the frames recursively, so a table nested in a cell of another table gets its lines
    // too. It is a std::function because the lambda has to call itself by name.
    std::function<void(QTextFrame*)> walk = [&](QTextFrame* frame) {
        for (QTextFrame* child : frame->childFrames()) {
            if (auto* t = qobject_cast<QTextTable*>(child)) {
                const QRectF outer = layout->frameBoundingRect(t);
                const qreal pad = t->format().cellPadding();
                p.drawRect(outer.adjusted(0, 0, -1, -1));
                for (int r = 0; r < t->rows(); ++r)
                    for (int c = 0; c < t->columns(); ++c) {
                        const QTextTableCell cell = t->cellAt(r, c);
                        // cellAt() returns the same cell for each grid place a merged cell covers.
                        // Only the place where the cell begins is drawn: for a cell merged over
                        // columns 0 and 1, column 1 reports cell.column() 0 and is skipped, so no
                        // line cuts through the merged cell.
                        if (cell.row() != r || cell.column() != c)
                            continue;
                        const QRectF b = layout->blockBoundingRect(cell.firstCursorPosition().block());
                        // Row 0 and column 0 draw no line of their own at the top and left, as the
                        // rectangle around the table already stands there.
                        if (r > 0)
                            p.drawLine(QPointF(b.left() - pad, b.top() - pad), QPointF(b.right() + pad, b.top() - pad));
                        if (c > 0)
                            p.drawLine(QPointF(b.left() - pad, b.top() - pad), QPointF(b.left() - pad, b.bottom() + pad));
                    }
            }
            walk(child);
        }
    };
    walk(document()->rootFrame());
}

// Accepting anything with URLs lets files be dropped here even where QTextEdit itself would refuse
// them; insertFromMimeData then decides what becomes of them.
bool RichTextEdit::canInsertFromMimeData(const QMimeData* source) const
{
    return source->hasUrls() || QTextEdit::canInsertFromMimeData(source);
}

// Local files are announced through filesDropped instead of being pasted as text, and the form
// inserts them as pictures or documents. If the data holds local and remote URLs together, only
// the local ones are passed on. With no local file among them the data is pasted as QTextEdit
// would do it.
void RichTextEdit::insertFromMimeData(const QMimeData* source)
{
    if (source->hasUrls()) {
        QStringList files;
        for (const QUrl& u : source->urls())
            if (u.isLocalFile())
                files << u.toLocalFile();
        if (!files.isEmpty()) {
            emit filesDropped(files);
            return;
        }
    }
    QTextEdit::insertFromMimeData(source);
}

namespace {
// An MDI editor's frame: where the user left it, kept within the area; the whole area when no
// place is stored.
void placeInArea(QMdiSubWindow& frame, const QMdiArea& mdi, const QByteArray& stored)
{
    if (stored.isEmpty() || !frame.restoreGeometry(stored)) {
        // An area that has not been laid out yet has an empty viewport; taking its size would
        // shrink the frame to nothing, so the frame then keeps the size it has.
        if (!mdi.viewport()->size().isEmpty())
            frame.setGeometry(QRect(QPoint(0, 0), mdi.viewport()->size()));
        return;
    }
    keepWithinArea(frame);
}
} // namespace

// ---------------------------------------------------------------------------------------------
TEditMDIForm* TEditMDIForm::CreateEditor(QWidget* owner, const QString& title, BoundTextField* field, int mode, bool modal,
                                         EditorHost* host)
{
    // Builds an editor, fills it from the field and, unless it is modal, shows it at once. A modal
    // editor is returned hidden: the caller runs showModal() and frees it afterwards, whereas a
    // non-modal one frees itself when it is closed.
    auto* w = new TEditMDIForm(owner, host);
    w->m_title = title;
    w->m_field = field;
    w->m_mode = mode;
    w->m_modal = modal;
    const EditorSettings s = w->m_host->settings();
    // The check mark of this action is where the setting lives: the page cache, printing, preview
    // and PDF export read it from there. It is set before the field's text is loaded.
    w->action(QStringLiteral("actKeepTables"))->setChecked(s.keepTables);
    w->printer()->setDocName(kProduct + QStringLiteral(": ") + title);
    // In mode 2 the header and footer submenus are greyed out. They are found by name because
    // buildMenus registers each menu's own action beside the commands.
    if (mode == 2) {
        for (const char* n : {"mnuKopfzeile", "mnuFusszeile"})
            if (QAction* a = w->action(QString::fromLatin1(n)))
                a->setEnabled(false);
    }
    if (field) {
        QString err;
        const QByteArray text = field->text();
        if (!text.isEmpty()) {
            // The field may hold RTF or plain text; its first 64 bytes decide which. Plain text is
            // inserted undecorated, but storeField() writes RTF, so such a field holds RTF once it
            // has been stored from here.
            if (RtfReader::looksLikeRtf(text.left(64))) {
                if (!w->loadRtf(text, &err))
                    w->m_host->message(w, err);  // the field keeps its text unless the user stores a new one
            } else {
                QTextCursor(w->m_doc.body()).insertText(decodeUtf8OrCp1252(text));
            }
        }
        w->setModified(false);
        // Needs m_field to be set already, since SetFileName then uses the bare title as window
        // title. templateFileName() relies on that, choosing the template by the title's first
        // letter.
        w->SetFileName(title);
    }
    if (modal) {
        if (w->parentWidget())
            w->setWindowFlag(Qt::Window);
        w->setWindowFlag(Qt::WindowMinimizeButtonHint, false);
        w->setWindowModality(Qt::ApplicationModal);
    } else {
        QWidget* parent = w->m_host->mdiParent();
        if (auto* mdi = qobject_cast<QMdiArea*>(parent)) {
            // The frame has to exist before a place can be restored, because the stored geometry
            // is that of the frame and not of the editor inside it.
            QMdiSubWindow* frame = mdi->addSubWindow(w);
            QSettings st;
            st.beginGroup(QStringLiteral("Editor"));
            // "Geometry" held the inner window's offset in its frame: never a place to restore
            placeInArea(*frame, *mdi, st.value(QStringLiteral("FrameGeometry")).toByteArray());
            // The stored value is a number of steps from the normal size. A new editor starts at
            // 0, so stepping by it restores the zoom, and zoomBy limits a value that is out of
            // range.
            w->zoomBy(st.value(QStringLiteral("Zoom"), 0).toInt());
        } else if (w->parentWidget()) {
            w->setWindowFlag(Qt::Window);   // its own window beside the owner, never inside it
        }
        w->show();
    }
    // Filling and showing the editor may have marked the document as changed; resetting the mark
    // as the last step keeps closeEvent from asking about text the user has not touched.
    w->setModified(false); // an untouched document is never asked about
    return w;
}

// Sets the window up in a fixed order: widgets, actions, menus, toolbars, document, then the
// stored toolbar layout and the spell checker. A null host is replaced by the default one, so
// m_host can be used without a check.
TEditMDIForm::TEditMDIForm(QWidget* owner, EditorHost* host)
    : QMainWindow(owner), m_host(host ? host : &defaultEditorHost())
{
    setObjectName(QStringLiteral("EditMDIForm"));
    // Qt must not delete the window on closing: closeEvent decides this itself, because a modal
    // editor is still used by its caller after it has been closed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowTitle(QStringLiteral("Editor"));
    WPRichText = new RichTextEdit(this);
    setCentralWidget(WPRichText);
    WPRichText->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(WPRichText, &QWidget::customContextMenuRequested, this, &TEditMDIForm::buildContextMenu);
    // Known picture suffixes go to insertPictureFile and everything else is read as a document.
    // The files are inserted at the cursor one after another, in the order they were dropped.
    connect(WPRichText, &RichTextEdit::filesDropped, this, [this](const QStringList& files) {
        static const QStringList pictures = {"bmp", "gif", "jpg", "jpeg", "wmf", "emf", "png"};
        for (const QString& f : files) {
            if (pictures.contains(QFileInfo(f).suffix().toLower()))
                insertPictureFile(f);
            else
                insertFile(f);
        }
    });

    ThumbWindow = new QDockWidget(QStringLiteral("Vorschau"), this);
    ThumbWindow->setObjectName(QStringLiteral("ThumbWindow"));
    ThumbWindow->setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    WPPreview1 = new QListWidget(ThumbWindow);
    WPPreview1->setObjectName(QStringLiteral("WPPreview1"));
    WPPreview1->setViewMode(QListView::IconMode);
    WPPreview1->setIconSize(QSize(120, 170));
    WPPreview1->setFlow(QListView::TopToBottom);
    WPPreview1->setMovement(QListView::Static);
    ThumbWindow->setWidget(WPPreview1);
    addDockWidget(Qt::LeftDockWidgetArea, ThumbWindow);
    ThumbWindow->hide();
    connect(WPPreview1, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int page = WPPreview1->row(item);
        QTextCursor c(m_doc.body());
        // The rows of the preview list are page indexes starting at 0. The position is limited to
        // characterCount() - 1, the last one a cursor can take, as setPosition refuses anything
        // beyond it.
        c.setPosition(std::min(pages().pages().firstPositionOfPage(page), m_doc.body()->characterCount() - 1));
        WPRichText->setTextCursor(c);
        WPRichText->ensureCursorVisible();
    });
    connect(ThumbWindow, &QDockWidget::visibilityChanged, this, [this](bool on) {
        // The action does not exist yet while the constructor is still setting up the dock, hence
        // the check for null. Opening the dock renders the pages, which refreshPreview skips as
        // long as it is hidden.
        if (QAction* a = action(QStringLiteral("actViewPreview")))
            a->setChecked(on);
        if (on)
            refreshPreview();
    });

    dxStatusBar = new QStatusBar(this);
    dxStatusBar->setObjectName(QStringLiteral("dxStatusBar"));
    statusPanel0 = new QLabel(dxStatusBar);
    statusPanel0->setObjectName(QStringLiteral("statusPanel0"));
    statusPanel0->setFixedWidth(150);
    dxStatusBar->addWidget(statusPanel0);
    setStatusBar(dxStatusBar);

    // Keep this order. buildMenus and buildToolbars fetch actions by name, and bindDocument
    // enables and checks some of them, so actions created later would be found as null.
    buildActions();
    buildMenus();
    buildToolbars();
    connect(WPRichText, &QTextEdit::cursorPositionChanged, this, [this] {
        updateStatus();
        syncFormatControls();
    });
    bindDocument();

    // window start
    QFile bars(QDir(m_host->configDir()).filePath(QStringLiteral("Toolbar2.dat")));
    // Has to follow buildToolbars: restoreState matches toolbars and docks by object name and can
    // place only those that already exist. At most 1 MiB (1 << 20 bytes) is read, and a file that
    // cannot be opened or unsealed leaves the default arrangement.
    if (bars.open(QIODevice::ReadOnly)) {
        // only a layout that is whole reaches Qt, which can crash on damaged bytes
        if (const std::optional<QByteArray> state = wb::unsealState(bars.read(1 << 20)))
            restoreState(*state);
    }
    loadStyleSheet();
    m_spell = std::make_unique<SpellChecker>(m_host->databaseDir());
    m_highlighter = new SpellHighlighter(static_cast<QObject*>(this), m_spell.get());
    // bindDocument ran before the highlighter was created and therefore could not attach it. Later
    // documents get it through bindDocument.
    m_highlighter->setDocument(m_doc.body());
    setSpellAsYouGo(QSettings().value(QStringLiteral("WPSpell/AsYouGo"), true).toBool());
    m_host->addWindowListEntry(this, QStringLiteral("neues Dokument"));
    updateStatus();
}

// Members such as m_doc are destroyed before Qt deletes the child widgets, so anything that points
// to the document has to let go here. The header and footer window was given m_doc by reference
// and is deleted first; deleting it is harmless if it was never opened.
TEditMDIForm::~TEditMDIForm()
{
    // the widgets go after the document they show: detach them first
    delete m_hfManager.data();
    if (m_highlighter)
        m_highlighter->setDocument(nullptr);
    WPRichText->setDocument(nullptr);
    m_host->removeWindowListEntry(this);
}

QAction* TEditMDIForm::action(const QString& objectName) const { return m_actions.value(objectName); }

// Created on first use and then kept, so what the user picks in the printer setup or print dialog
// also holds for later prints and the preview. The full page with zero margins makes coordinates
// count from the corner of the paper, not from the printable area.
QPrinter* TEditMDIForm::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        m_printer->setFullPage(true);
        m_printer->setPageMargins(QMarginsF(0, 0, 0, 0));
    }
    return m_printer.get();
}

// Creates an action, registers it under its name and connects its handler. Names must be unique,
// since a second action with the same name replaces the first in m_actions. With an empty fn the
// action does nothing when chosen.
QAction* TEditMDIForm::add(const QString& name, const QString& text, std::function<void()> fn, bool checkable)
{
    auto* a = new QAction(text, this);
    a->setObjectName(name);
    a->setCheckable(checkable);
    // Handlers hang on triggered, which fires when the user chooses the action but not on
    // setChecked(). The code can therefore update check marks without running the command again.
    // For a checkable action the mark has already changed when the handler runs, so handlers read
    // the new state from isChecked().
    if (fn)
        connect(a, &QAction::triggered, this, [this, fn, text] {
            // An EWarmbauException is shown as a message here, because an exception must not
            // travel on through Qt's event handling.
            try {
                fn();
            } catch (const EWarmbauException& e) {
                m_host->message(this, e.message());
            }
        });
    m_actions.insert(name, a);
    return a;
}

void TEditMDIForm::buildActions()
{
    RichTextEdit* e = WPRichText;
    // Datei
    add("actNew", "Neu", [this] { m_host->newEditChild(); });
    add("actOpen", "Öffnen...", [this] { m_host->openEditChild(); });
    add("actSave", "Speichern", [this] { save(); });
    add("actSaveAs", "Speichern als...", [this] { saveAs(); });
    add("actInsertFile", "Datei einfügen...", [this] { insertFile(); });
    // The header and the footer entries share these two lambdas: headers and footers are written
    // to one file together and also loaded together.
    const auto saveHF = [this] {
        const QString f = m_host->saveFileName(this, QStringLiteral("RTF-Dateien (*.rtf)"), QStringLiteral("rtf"));
        if (!f.isEmpty())
            saveHeaderFooter(f);
    };
    const auto loadHF = [this] {
        const QString f = m_host->openFileName(this, QStringLiteral("RTF-Dateien (*.rtf)"));
        if (!f.isEmpty())
            loadHeaderFooter(f);
    };
    add("actHeaderSave", "Speichern...", saveHF);
    add("actHeaderLoad", "Laden...", loadHF);
    add("actFooterSave", "Speichern...", saveHF);
    add("actFooterLoad", "Laden...", loadHF);
    auto* group = new QActionGroup(this);
    const char* options[] = {"Nie", "Auf allen Seiten", "Nicht auf der ersten Seite", "Nur auf der letzten Seite"};
    // The order of the options is part of the logic: setPrintOption casts the index to
    // HeaderFooterPrint, and bindDocument finds the entry to check by the same number.
    for (int i = 0; i < 4; ++i)
        group->addAction(add(QStringLiteral("actPrintHF%1").arg(i), QString::fromUtf8(options[i]), [this, i] { setPrintOption(i); }, true));
    add("actPrinterSetup", "Drucker einrichten...", [this] { QPageSetupDialog(printer(), this).exec(); });
    add("actPrint", "Drucken", [this] { printNow(); });
    add("actPrintDialog", "Drucken...", [this] {
        QPrintDialog d(printer(), this);
        if (d.exec() == QDialog::Accepted) {
            PrintSettings s;
            s.keepTables = action("actKeepTables")->isChecked();
            // The page numbers are taken over only if the user chose a range; otherwise the
            // defaults of PrintSettings stand.
            if (printer()->printRange() == QPrinter::PageRange) {
                s.fromPage = printer()->fromPage();
                s.toPage = printer()->toPage();
            }
            QString err;
            if (!printDocument(m_doc, printer(), s, &err))
                m_host->message(this, err);
        }
    });
    add("actPreview", "Seitenansicht", [this] {
        QPrintPreviewDialog d(printer(), this);
        d.setWindowTitle(QStringLiteral("Druckvorschau"));
        // The dialog asks for the pages again whenever its printer settings change, so printing is
        // done in this handler and with the printer it passes in.
        connect(&d, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* p) {
            PrintSettings s;
            s.keepTables = action("actKeepTables")->isChecked();
            printDocument(m_doc, p, s, nullptr);
        });
        d.exec();
    });
    add("actPdfExport", "PDF Export...", [this] { exportPdf(); })->setToolTip(QStringLiteral("PDF-Export"));
    add("actClose", "Editor beenden", [this] { close(); });
    // Bearbeiten
    add("actUndo", "Rückgängig", [e] { e->undo(); });
    add("actRedo", "Wiederherstellen", [e] { e->redo(); });
    add("actCut", "Ausschneiden", [e] { e->cut(); });
    add("actCopy", "Kopieren", [e] { e->copy(); });
    add("actPaste", "Einfügen", [e] { e->paste(); });
    add("actDelete", "Löschen", [e] { e->textCursor().removeSelectedText(); });
    add("actSelectAll", "Alles auswählen", [e] { e->selectAll(); });
    // Only the selection is dropped; the text stays and the cursor remains where it was.
    add("actHideSelection", "Auswahl verbergen", [e] {
        QTextCursor c = e->textCursor();
        c.clearSelection();
        e->setTextCursor(c);
    });
    add("actFind", "Suchen...", [this, e] { dialogs::find(this, e, false); });
    add("actReplace", "Ersetzen...", [this, e] { dialogs::find(this, e, true); });
    add("actHeaderFooterManager", "Kopf- und Fußzeilen", [this] { showHeaderFooterManager(); });
    // Ansicht
    auto* modes = new QActionGroup(this);
    const char* modeNames[] = {"Layout", "Layout ohne Kopf- und Fußzeile", "Normal", "Normal mit Seitenumbruch", "Layout Doppelseite"};
    for (int i = 0; i < 5; ++i)
        modes->addAction(add(QStringLiteral("actLayout%1").arg(i), QString::fromUtf8(modeNames[i]), [this, i] { setLayoutMode(i); }, true));
    action("actLayout0")->setChecked(true);
    add("actShowMarks", "Absatzzeichen", [this, e] {
        QTextOption o = e->document()->defaultTextOption();
        o.setFlags(action("actShowMarks")->isChecked() ? QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators
                                                       : QTextOption::Flags());
        e->document()->setDefaultTextOption(o);
    }, true);
    add("actTableLines", "Tabellenlinien", [this] {
        WPRichText->showTableLines = action("actTableLines")->isChecked();
        WPRichText->viewport()->update();
    }, true)->setChecked(true);
    add("actViewPreview", "Seitenansicht", [this] { ThumbWindow->setVisible(action("actViewPreview")->isChecked()); }, true);
    add("actViewStatus", "Statuszeile", [this] { dxStatusBar->setVisible(action("actViewStatus")->isChecked()); }, true)->setChecked(true);
    add("actZoomFitHeight", "Seitenhöhe", [this] { zoomBy(-m_zoomSteps); });
    add("actZoomFitWidth", "Seitenbreite", [this] { zoomBy(-m_zoomSteps); });
    add("actZoomOut", "Verkleinern", [this] { zoomBy(-1); });
    add("actZoomIn", "Vergrößern", [this] { zoomBy(1); });
    // Einfügen
    add("actPageBreak", "Seitenwechsel", [this] { insertPageBreak(); });
    add("actSymbol", "Sonderzeichen...", [this, e] { dialogs::symbol(this, e); });
    add("actTable", "Tabelle...", [this, e] { dialogs::insertTable(this, e); });
    add("actPicture", "Grafik...", [this] { insertPicture(); });
    add("actPlaceholder", "Platzhalter...", [this] { insertPlaceholder(); });
    const std::pair<const char*, FieldKind> fields[] = {{"Seitennummer", FieldKind::Page}, {"Nächste Seitennummer", FieldKind::NextPage},
                                                        {"Vorherige Seitennummer", FieldKind::PriorPage}, {"Seitenanzahl", FieldKind::NumPages},
                                                        {"Datum", FieldKind::Date}, {"Uhrzeit", FieldKind::Time}};
    // The action's name carries the numeric value of the kind, and buildMenus asks for actField1
    // to actField6, so the values of these kinds and the names there must agree. The capture kind
    // = kind makes a copy, since a structured binding cannot be captured directly before C++20.
    for (const auto& [text, kind] : fields)
        add(QStringLiteral("actField%1").arg(int(kind)), QString::fromUtf8(text), [this, kind = kind] { insertField(kind); });
    // Extras
    add("actSpellOptions", "Rechtschreibprüfung einstellen...", [this] {
        // go carries the current setting into the dialog and brings the user's choice back.
        bool go = spellAsYouGo();
        dialogs::spellOptions(this, SpellChecker::defaultDictionaryBase() + QStringLiteral(".dic"), m_spell->userDictionaryPath(), go);
        setSpellAsYouGo(go);
    });
    add("actSpellStart", "Rechtschreibprüfung starten...", [this] { startSpellCheck(); });
    add("actSpellAsYouGo", "Spell as you go", [this] { setSpellAsYouGo(action("actSpellAsYouGo")->isChecked()); }, true);
    add("actCustomize", "Anpassen...", [this] { dialogs::customiseToolbars(this, m_toolbars); });
    // Format
    add("actFont", "Zeichen...", [this, e] { dialogs::font(this, e); });
    add("actParagraph", "Absatz...", [this, e] { dialogs::paragraph(this, e); });
    add("actBorders", "Ränder...", [this, e] {
        // The message appears only if the dialog did nothing and the cursor is outside a table;
        // cancelling the dialog inside a table stays silent.
        if (!dialogs::borders(this, e))
            if (!e->textCursor().currentTable())
                m_host->message(this, QStringLiteral("Keine Tabelle vorhanden!"));
    });
    add("actTabs", "Tabulatoren...", [this, e] { dialogs::tabStops(this, e); });
    add("actBullets", "Bullets...", [this, e] { dialogs::bullets(this, e); });
    add("actPageLayout", "Seitenlayout...", [this] {
        if (dialogs::pageLayout(this, m_doc)) {
            applyLayoutMode();
            invalidatePages();
            setModified(true);
        }
    });
    add("actStyles", "Formatvorlage...", [this, e] {
        if (dialogs::styles(this, m_doc, e))
            syncFormatControls();
    });
    add("actHeaderFooterDialog", "Kopf- und Fußzeilen...", [this] { showHeaderFooterManager(); });
    add("actKeepTables", "Tabellen nicht trennen", [this] { setKeepTables(action("actKeepTables")->isChecked()); }, true);
    add("actTableName", "Tabellen Name...", [this] { renameTable(); });
    add("actDeleteStyles", "Formatvorlagen löschen", [this] { deleteStyles(); });
    add("actStandardFormat", "Standardformatierung", [this] { standardFormat(); });
    // character, table, alignment, border and paragraph buttons
    add("actBold", "Fett", [e] { e->toggleBold(); }, true);
    add("actItalic", "Kursiv", [e] { e->toggleItalic(); }, true);
    add("actUnderline", "Unterstrichen", [e] { e->toggleUnderline(); }, true);
    // Superscript and subscript are two values of one property, so switching one on switches the
    // other off, and choosing the active one again returns to normal.
    const auto vert = [e](QTextCharFormat::VerticalAlignment v) {
        QTextCharFormat f;
        f.setVerticalAlignment(e->currentCharFormat().verticalAlignment() == v ? QTextCharFormat::AlignNormal : v);
        e->mergeCurrentCharFormat(f);
    };
    add("actSuperscript", "Hochgestellt", [vert] { vert(QTextCharFormat::AlignSuperScript); }, true);
    add("actSubscript", "Tiefgestellt", [vert] { vert(QTextCharFormat::AlignSubScript); }, true);
    add("actStrikeOut", "Durchgestrichen", [e] {
        QTextCharFormat f;
        f.setFontStrikeOut(!e->currentCharFormat().fontStrikeOut());
        e->mergeCurrentCharFormat(f);
    }, true);
    add("actProtected", "Geschützt", [e] {
        QTextCharFormat f;
        f.setProperty(prop::Protected, !e->currentCharFormat().property(prop::Protected).toBool());
        e->mergeCurrentCharFormat(f);
    }, true);
    add("actTableCreate", "Tabelle erstellen", [this, e] { dialogs::insertTable(this, e); });
    // Common frame for the table commands: it finds the table and cell at the cursor, or reports
    // that there is no table, runs the command and marks the document as changed.
    const auto withTable = [this, e](const std::function<void(QTextTable*, const QTextTableCell&)>& fn) {
        QTextTable* t = e->textCursor().currentTable();
        if (!t) {
            m_host->message(this, QStringLiteral("Keine Tabelle vorhanden!"));
            return;
        }
        fn(t, t->cellAt(e->textCursor()));
        setModified(true);
    };
    // The new row goes below the current one: insertRows inserts before the given index, hence row
    // + 1. Columns are likewise added to the right.
    add("actRowInsert", "Zeile einfügen", [withTable] { withTable([](QTextTable* t, const QTextTableCell& c) { t->insertRows(c.row() + 1, 1); }); });
    add("actColInsert", "Spalte einfügen", [withTable] { withTable([](QTextTable* t, const QTextTableCell& c) { t->insertColumns(c.column() + 1, 1); }); });
    add("actRowDelete", "Zeile löschen", [withTable] { withTable([](QTextTable* t, const QTextTableCell& c) { t->removeRows(c.row(), 1); }); });
    add("actColDelete", "Spalte löschen", [withTable] { withTable([](QTextTable* t, const QTextTableCell& c) { t->removeColumns(c.column(), 1); }); });
    // Qt can split a cell only into parts it was merged from. Asking for 1 x 1 undoes a merge
    // completely, and a cell that was not merged stays as it is.
    add("actCellSplit", "Zellen teilen", [withTable] { withTable([](QTextTable* t, const QTextTableCell& c) { t->splitCell(c.row(), c.column(), 1, 1); }); });
    add("actCellMerge", "Zellen verbinden", [withTable, e] { withTable([e](QTextTable* t, const QTextTableCell&) { t->mergeCells(e->textCursor()); }); });
    const std::pair<const char*, Qt::Alignment> aligns[] = {{"Linksbündig", Qt::AlignLeft}, {"Zentriert", Qt::AlignHCenter},
                                                            {"Blocksatz", Qt::AlignJustify}, {"Rechtsbündig", Qt::AlignRight}};
    auto* alignGroup = new QActionGroup(this);
    int ai = 0;
    for (const auto& [text, al] : aligns)
        alignGroup->addAction(add(QStringLiteral("actAlign%1").arg(ai++), QString::fromUtf8(text), [e, al = al] { e->setAlignment(al); }, true));
    const char* borderNames[] = {"Ränder aus", "Ränder ein", "Innere Ränder", "Äußere Ränder", "Rand links", "Rand rechts", "Rand oben", "Rand unten"};
    for (int i = 0; i < 8; ++i)
        add(QStringLiteral("actBorder%1").arg(i), QString::fromUtf8(borderNames[i]), [withTable, e, i] {
            withTable([e, i](QTextTable* t, const QTextTableCell&) {
                int r0, nr, c0, nc;
                e->textCursor().selectedTableCells(&r0, &nr, &c0, &nc);
                // Without selected cells Qt reports -1, and the command then works on the single
                // cell at the cursor.
                if (r0 < 0) {
                    const QTextTableCell cc = t->cellAt(e->textCursor());
                    r0 = cc.row(); c0 = cc.column(); nr = nc = 1;
                }
                for (int r = r0; r < r0 + nr; ++r)
                    for (int c = c0; c < c0 + nc; ++c) {
                        QTextTableCell cell = t->cellAt(r, c);
                        QTextTableCellFormat f = cell.format().toTableCellFormat();
                        // The order is top, left, bottom, right, and the cases below index by it.
                        // The present borders are read first, so that edges a command does not
                        // concern keep their state.
                        bool on[4] = {f.topBorder() > 0, f.leftBorder() > 0, f.bottomBorder() > 0, f.rightBorder() > 0};
                        const bool top = r == r0, bottom = r == r0 + nr - 1, left = c == c0, right = c == c0 + nc - 1;
                        switch (i) {
                        case 0: for (bool& b : on) b = false; break;
                        case 1: for (bool& b : on) b = true; break;
                        // Adds borders between the selected cells and leaves the outer edge as it
                        // was. In a 2 x 2 selection the upper left cell gets bottom and right, the
                        // lower right cell top and left. A single cell has no inner edges and does
                        // not change.
                        case 2: on[0] = on[0] || !top; on[2] = on[2] || !bottom; on[1] = on[1] || !left; on[3] = on[3] || !right; break;
                        // The counterpart adds just the rim of the selection: in a 2 x 2 selection
                        // the upper left cell gets top and left.
                        case 3: on[0] = on[0] || top; on[2] = on[2] || bottom; on[1] = on[1] || left; on[3] = on[3] || right; break;
                        // This and the three cases after it flip one side of each selected cell
                        // according to that cell's own state, so a mixed selection stays mixed.
                        case 4: on[1] = !on[1]; break;
                        case 5: on[3] = !on[3]; break;
                        case 6: on[0] = !on[0]; break;
                        case 7: on[2] = !on[2]; break;
                        }
                        const auto st = [](bool b) { return b ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None; };
                        f.setTopBorder(on[0] ? 1 : 0); f.setTopBorderStyle(st(on[0])); f.setTopBorderBrush(Qt::black);
                        f.setLeftBorder(on[1] ? 1 : 0); f.setLeftBorderStyle(st(on[1])); f.setLeftBorderBrush(Qt::black);
                        f.setBottomBorder(on[2] ? 1 : 0); f.setBottomBorderStyle(st(on[2])); f.setBottomBorderBrush(Qt::black);
                        f.setRightBorder(on[3] ? 1 : 0); f.setRightBorderStyle(st(on[3])); f.setRightBorderBrush(Qt::black);
                        cell.setFormat(f);
                    }
            });
        });
    // Works as a switch: the same kind of list again takes the paragraph out of the list, another
    // kind puts it into a new one.
    const auto makeList = [e](QTextListFormat::Style s) {
        QTextCursor c = e->textCursor();
        if (QTextList* l = c.currentList(); l && l->format().style() == s) {
            l->remove(c.block());
            QTextBlockFormat bf = c.blockFormat();
            // When a block leaves a list, Qt adds the list's indent to the block so that its text
            // stays in place. Setting the indent to 0 brings the paragraph back to the margin.
            bf.setIndent(0);
            c.setBlockFormat(bf);
            return;
        }
        QTextListFormat lf;
        lf.setStyle(s);
        c.createList(lf);
    };
    add("actBullets2", "Aufzählung", [makeList] { makeList(QTextListFormat::ListDisc); });
    add("actNumbering", "Nummerierung", [makeList] { makeList(QTextListFormat::ListDecimal); });
    const auto level = [e](int delta) {
        QTextCursor c = e->textCursor();
        if (QTextList* l = c.currentList()) {
            QTextListFormat lf = l->format();
            // The level does not go below 1: at level 1, a step of -1 gives 0 and is raised to 1
            // again.
            lf.setIndent(std::max(1, lf.indent() + delta));
            l->remove(c.block());
            c.createList(lf);
        }
    };
    add("actNextLevel", "Nächste Ebene", [level] { level(1); });
    add("actPriorLevel", "Vorherige Ebene", [level] { level(-1); });
    // context menu
    add("actCtxPlaceholder", "Platzhalter einfügen", [this] { insertPlaceholder(); });
    add("actCtxPicture", "Grafik einfügen", [this] { insertGraphicReference(); });
    add("actCtxTable", "Tabelle einfügen", [this] { insertTableReference(); });
    add("actCtxTextModule", "Textbaustein einfügen", [this] { insertTextModule(); });
    add("actTemplateLoad", "Vorgabe laden", [this] { loadTemplate(); });
    add("actTemplateSave", "als Vorgabe speichern", [this] { saveTemplate(); });
    const char* pictureModes[] = {"als Zeichen", "relativ zum Absatz - automatischer Umbruch Links oder Rechts",
                                  "relativ zum Absatz - Umbruch Links und Rechts", "relativ zur Seite - kein Umbruch",
                                  "relativ zur Seite - Umbruch Links und Rechts"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = add(QStringLiteral("actPicturePos%1").arg(i), QString::fromUtf8(pictureModes[i]), {}, true);
        a->setChecked(i == 0);
        a->setEnabled(i == 0);  // floating pictures are not supported by our engine
    }
}

void TEditMDIForm::buildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("Menüzeile"));
    // Adds a menu to the menu bar, or to parent as a submenu. Its own action is registered under
    // the menu's name, so that action() can find it and CreateEditor can disable the whole
    // submenu.
    auto menu = [&](QMenu* parent, const QString& name, const QString& title) {
        QMenu* m = parent ? parent->addMenu(title) : bar->addMenu(title);
        m->setObjectName(name);
        m_actions.insert(name, m->menuAction());
        return m;
    };
    // An empty string in the list stands for a separator. The other names have to be registered by
    // buildActions beforehand.
    auto put = [&](QMenu* m, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (!*n)
                m->addSeparator();
            else
                m->addAction(action(QString::fromLatin1(n)));
        }
    };
    QMenu* file = menu(nullptr, "mnuDatei", "Datei");
    put(file, {"actNew", "actOpen", "actSave", "actSaveAs", "", "actInsertFile", ""});
    QMenu* header = menu(file, "mnuKopfzeile", "Kopfzeile");
    put(header, {"actHeaderSave", "actHeaderLoad"});
    QMenu* footer = menu(file, "mnuFusszeile", "Fußzeile");
    put(footer, {"actFooterSave", "actFooterLoad"});
    QMenu* hfPrint = menu(file, "mnuPrintHF", "Kopf- und Fußzeile drucken");
    put(hfPrint, {"actPrintHF0", "actPrintHF1", "actPrintHF2", "actPrintHF3"});
    put(file, {"", "actPrinterSetup", "actPrint", "actPrintDialog", "actPreview", "actPdfExport", "", "actClose"});
    QMenu* edit = menu(nullptr, "mnuBearbeiten", "Bearbeiten");
    put(edit, {"actUndo", "actRedo", "", "actCut", "actCopy", "actPaste", "actDelete", "", "actSelectAll", "actHideSelection", "",
               "actFind", "actReplace", "", "actHeaderFooterManager"});
    QMenu* view = menu(nullptr, "mnuAnsicht", "Ansicht");
    put(view, {"actLayout0", "actLayout1", "actLayout2", "actLayout3", "actLayout4", "", "actShowMarks", "actTableLines", "",
               "actViewPreview", "actViewStatus"});
    QMenu* ins = menu(nullptr, "mnuEinfuegen", "Einfügen");
    put(ins, {"actPageBreak", "actSymbol", "actTable", "actPicture", "actPlaceholder"});
    QMenu* fields = menu(ins, "mnuFelder", "Felder");
    put(fields, {"actField1", "actField2", "actField3", "actField4", "actField5", "actField6"});
    QMenu* extras = menu(nullptr, "mnuExtras", "Extras");
    put(extras, {"actSpellOptions", "actSpellStart", "actSpellAsYouGo", "", "actCustomize"});
    QMenu* format = menu(nullptr, "mnuFormat", "Format");
    put(format, {"actFont", "actParagraph", "actBorders", "actTabs", "actBullets", "actPageLayout", "actStyles", "actHeaderFooterDialog",
                 "", "actKeepTables", "actTableName", "actDeleteStyles", "actStandardFormat"});
}

void TEditMDIForm::buildToolbars()
{
    auto bar = [&](const QString& name, const QString& title, std::initializer_list<const char*> names) {
        QToolBar* t = addToolBar(title);
        // The object name is the key under which saveState and restoreState know the toolbar.
        // Renaming one means that a stored layout no longer applies to it.
        t->setObjectName(name);
        for (const char* n : names)
            t->addAction(action(QString::fromLatin1(n)));
        m_toolbars.append(t);
        return t;
    };
    bar("tbDatei", "Datei", {"actNew", "actOpen", "actSave", "actPrinterSetup", "actPrint", "actPdfExport"});
    bar("tbBearbeiten", "Bearbeiten", {"actUndo", "actRedo", "actSelectAll", "actCut", "actCopy", "actPaste", "actFind", "actReplace"});
    QToolBar* fmt = bar("tbFormat", "Format", {});
    m_styleCombo = new QComboBox(fmt);
    m_styleCombo->setObjectName(QStringLiteral("cbStyle"));
    m_fontCombo = new QFontComboBox(fmt);
    m_fontCombo->setObjectName(QStringLiteral("cbFont"));
    m_sizeCombo = new QComboBox(fmt);
    m_sizeCombo->setObjectName(QStringLiteral("cbSize"));
    m_sizeCombo->setEditable(true);
    for (int s : {6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 28, 36, 48, 72})
        m_sizeCombo->addItem(QString::number(s));
    m_colorCombo = new QComboBox(fmt);
    m_colorCombo->setObjectName(QStringLiteral("cbColor"));
    const QList<std::pair<QString, QColor>> colors = {
        {QStringLiteral("Schwarz"), Qt::black}, {QStringLiteral("Rot"), Qt::red}, {QStringLiteral("Grün"), QColor(0, 128, 0)},
        {QStringLiteral("Blau"), Qt::blue}, {QStringLiteral("Gelb"), Qt::yellow}, {QStringLiteral("Grau"), Qt::gray},
        {QStringLiteral("Weiß"), Qt::white}};
    // The colour is kept as the item's data; syncFormatControls looks it up there to show the
    // colour at the cursor.
    for (const auto& [n, c] : colors) {
        QPixmap px(12, 12);
        px.fill(c);
        m_colorCombo->addItem(QIcon(px), n, c);
    }
    fmt->addWidget(m_styleCombo);
    fmt->addWidget(m_fontCombo);
    fmt->addWidget(m_sizeCombo);
    fmt->addWidget(m_colorCombo);
    connect(m_fontCombo, &QFontComboBox::textActivated, this, [this](const QString& f) {
        QTextCharFormat cf;
        cf.setFontFamilies({f});
        WPRichText->mergeCurrentCharFormat(cf);
    });
    connect(m_sizeCombo, &QComboBox::textActivated, this, [this](const QString& s) {
        // Read in German notation, so "10,5" gives 10.5 points. Text that is not a number gives 0
        // and is ignored, like a negative size.
        const double pt = QLocale(QLocale::German).toDouble(s);
        if (pt > 0) {
            QTextCharFormat cf;
            cf.setFontPointSize(pt);
            WPRichText->mergeCurrentCharFormat(cf);
        }
    });
    connect(m_colorCombo, &QComboBox::activated, this, [this](int i) {
        QTextCharFormat cf;
        cf.setForeground(m_colorCombo->itemData(i).value<QColor>());
        WPRichText->mergeCurrentCharFormat(cf);
    });
    connect(m_styleCombo, &QComboBox::activated, this, [this](int i) {
        // i is the position in m_doc.styles, which syncFormatControls lists in the same order. The
        // paragraph stores the style's own index instead, and that is what syncFormatControls
        // compares later.
        if (i < 0 || i >= m_doc.styles.size())
            return;
        const ParagraphStyle& s = m_doc.styles[i];
        QTextCursor c = WPRichText->textCursor();
        QTextBlockFormat bf = s.blockFormat;
        bf.setProperty(prop::StyleIndex, s.index);
        c.mergeBlockFormat(bf);
        c.select(QTextCursor::BlockUnderCursor);
        c.mergeCharFormat(s.charFormat);
    });
    bar("tbAnsicht", "Ansicht", {"actZoomFitHeight", "actZoomFitWidth", "actZoomOut", "actZoomIn"});
    bar("tbZeichen", "Zeichen", {"actBold", "actItalic", "actUnderline", "actSuperscript", "actSubscript", "actStrikeOut", "actProtected"});
    bar("tbTabelle", "Tabelle", {"actTableCreate", "actRowInsert", "actRowDelete", "actColInsert", "actColDelete", "actCellSplit", "actCellMerge"});
    bar("tbAusrichtung", "Ausrichtung", {"actAlign0", "actAlign1", "actAlign2", "actAlign3"});
    bar("tbRahmen", "Rahmen", {"actBorder0", "actBorder1", "actBorder2", "actBorder3", "actBorder4", "actBorder5", "actBorder6", "actBorder7"});
    bar("tbAbsatz", "Absatz", {"actBullets2", "actNumbering", "actNextLevel", "actPriorLevel"});
}

// The menu depends on what was clicked: a picture gets the position entries, anything else the
// editing and insert commands. The template submenu is enabled only for an editor with a field, as
// loadTemplate and saveTemplate do nothing without one.
void TEditMDIForm::buildContextMenu(const QPoint& pos)
{
    QMenu m(this);
    QTextCursor at = WPRichText->cursorForPosition(pos);
    QTextCursor probe = at;
    // Selecting the character after the click makes charFormat() describe that character, which is
    // how a picture is recognised.
    probe.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    if (probe.charFormat().isImageFormat()) {
        for (int i = 0; i < 5; ++i)
            m.addAction(action(QStringLiteral("actPicturePos%1").arg(i)));
    } else {
        m.addAction(action("actCopy"));
        m.addAction(action("actCut"));
        m.addAction(action("actPaste"));
        m.addAction(action("actDelete"));
        m.addSeparator();
        m.addAction(action("actCtxPlaceholder"));
        m.addAction(action("actCtxPicture"));
        m.addAction(action("actCtxTable"));
        m.addAction(action("actCtxTextModule"));
        QMenu* t = m.addMenu(QStringLiteral("Vorgabe"));
        t->addAction(action("actTemplateLoad"));
        t->addAction(action("actTemplateSave"));
        t->setEnabled(m_field != nullptr);
    }
    m.exec(WPRichText->viewport()->mapToGlobal(pos));
}

// Connects the window to the body now in m_doc. It must run again whenever m_doc has been swapped,
// because the view, the signals, the highlighter and the header and footer window all refer to the
// parts of one particular document.
void TEditMDIForm::bindDocument()
{
    QTextDocument* d = m_doc.body();
    d->setUndoRedoEnabled(true);
    WPRichText->setDocument(d);
    applyLayoutMode();
    connect(d, &QTextDocument::contentsChanged, this, [this] {
        invalidatePages();
        if (!m_lastStep.isEmpty())
            return;
        m_lastStep = QStringLiteral("Eingabe");
    });
    // Enables undo and redo and words their hints. It is also called once directly below, since
    // the signals report changes only and the buttons would otherwise not match a fresh document.
    const auto undoHints = [this] {
        QTextDocument* doc = m_doc.body();
        const bool u = doc->isUndoAvailable(), r = doc->isRedoAvailable();
        action("actUndo")->setEnabled(u);
        action("actRedo")->setEnabled(r);
        const QString step = m_lastStep.isEmpty() ? QStringLiteral("Eingabe") : m_lastStep;
        action("actUndo")->setStatusTip(u ? QStringLiteral("Undo: ") + step : QStringLiteral("Undo"));
        action("actRedo")->setStatusTip(r ? QStringLiteral("Redo: ") + step : QStringLiteral("Redo"));
        action("actUndo")->setToolTip(action("actUndo")->statusTip());
        action("actRedo")->setToolTip(action("actRedo")->statusTip());
    };
    connect(d, &QTextDocument::undoAvailable, this, undoHints);
    connect(d, &QTextDocument::redoAvailable, this, undoHints);
    undoHints();
    if (m_highlighter)
        m_highlighter->setDocument(d);
    if (m_hfManager)
        m_hfManager->rebind();
    // the check mark follows the document's print option
    action(QStringLiteral("actPrintHF%1").arg(int(m_doc.headerFooterPrint())))->setChecked(true);
    syncFormatControls();
}

// Swaps a loaded document in. The caller's object then holds the former one, which dies with the
// caller's local variable, so highlighter and view let go of it before the swap. The page cache is
// dropped explicitly, because it was laid out from the former text.
void TEditMDIForm::replaceDocument(RichDocument& doc, bool keepName)
{
    const QString name = m_fileName;
    if (m_highlighter)
        m_highlighter->setDocument(nullptr);
    WPRichText->setDocument(nullptr);
    m_doc.swap(doc);
    bindDocument();
    invalidatePages();
    if (!keepName)
        m_fileName.clear();
    else
        m_fileName = name;
}

// Reads into a separate document, so a failed or cancelled load leaves the current one untouched.
// Remembering the path lets save() write back to it without asking; the document then counts as
// unchanged.
bool TEditMDIForm::loadFile(const QString& path, QString* error)
{
    RichDocument d;
    QString err;
    if (!loadShowingProgress(this, path, d, &err)) {
        if (error)
            *error = err;
        return false;
    }
    replaceDocument(d, true);
    m_lastFile = path;
    setModified(false);
    return true;
}

// Like loadFile, but from memory and without touching m_lastFile, as the text comes from no file.
// The error text goes to the caller, who decides whether to show it.
bool TEditMDIForm::loadRtf(const QByteArray& rtf, QString* error)
{
    RichDocument d;
    RtfReader r;
    if (!r.read(rtf, d)) {
        if (error)
            *error = r.errorString();
        return false;
    }
    replaceDocument(d, true);
    setModified(false);
    return true;
}

// The body's own flag serves as the mark for the whole document. Changes outside the body, such as
// to headers, page layout or print option, do not set it themselves, so the code making them calls
// setModified(true).
bool TEditMDIForm::isModified() const { return m_doc.body()->isModified(); }
void TEditMDIForm::setModified(bool on) { m_doc.body()->setModified(on); }

// Updates the window list and the title together. With a field the title is the name itself;
// otherwise it is "Editor - " followed by the absolute path. An unchanged name returns early and
// leaves both alone.
void TEditMDIForm::SetFileName(const QString& name)
{
    if (name == m_fileName)
        return;
    m_fileName = name;
    m_host->replaceWindowListEntry(this, name);
    setWindowTitle(m_field ? name : QStringLiteral("Editor - ") + QFileInfo(name).absoluteFilePath());
}

// Shows the window and waits in a local event loop until it is gone. The return value is 0 in
// every case and says nothing about whether the user stored the text.
int TEditMDIForm::showModal()
{
    setWindowModality(Qt::ApplicationModal);
    show();
    QEventLoop loop;
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    // Looks every 50 ms whether the window is still visible and ends the loop when it is not, so
    // hiding the window ends the wait just as closing it does.
    auto* watcher = new QTimer(this);
    connect(watcher, &QTimer::timeout, &loop, [this, &loop] {
        if (!isVisible())
            loop.quit();
    });
    watcher->start(50);
    loop.exec();
    watcher->stop();
    return 0;
}

// Writes the document into the bound field as RTF. The record is put into edit mode first if it is
// not being edited or inserted already; posting it is not done here.
void TEditMDIForm::storeField()
{
    if (!m_field)
        return;
    if (!m_field->isEditingOrInserting())
        m_field->edit();
    m_field->setText(RtfWriter::write(m_doc));
    setModified(false);
}

// The suffix decides the format: txt and asc are written as plain UTF-8 text without any
// formatting, every other name, also one without a suffix, as RTF. On failure the name and the
// changed mark stay as they were, so the document still counts as unsaved.
bool TEditMDIForm::writeTo(const QString& path)
{
    QString err;
    const QString ext = QFileInfo(path).suffix().toLower();
    bool ok = false;
    if (ext == QLatin1String("txt") || ext == QLatin1String("asc")) {
        wb::SafeSaveFile f(path);
        ok = f.open(QIODevice::WriteOnly);
        if (ok) {
            f.write(m_doc.body()->toPlainText().toUtf8());
            // Opening and writing are not enough: only the result of the commit tells whether the
            // file has been written.
            ok = f.commitChecked();
        }
        if (!ok)
            err = QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden: %2.").arg(path, wb::failureReason(f)) + wb::keptNote(path);
    } else {
        ok = RtfWriter::writeFile(m_doc, path, &err);
    }
    if (!ok) {
        m_host->message(this, err);
        return false;
    }
    setModified(false);
    // the document is named after the file it was saved to
    m_lastFile = path;
    SetFileName(path);
    return true;
}

// True means the text has been stored. closeEvent depends on this: false, from a cancelled file
// dialog or a failed write, keeps the window open. With a field the text goes there and no file is
// written.
bool TEditMDIForm::save()
{
    if (m_field) {
        storeField();
        return true;
    }
    if (m_lastFile.isEmpty())
        return saveAs();
    return writeTo(m_lastFile);
}

bool TEditMDIForm::saveAs()
{
    const QString f = m_host->saveFileName(this, QStringLiteral("RTF-Dateien (*.rtf);;Textdateien (*.txt *.asc)"), QStringLiteral("rtf"));
    return !f.isEmpty() && writeTo(f);
}

void TEditMDIForm::insertFile()
{
    const QString f = m_host->openFileName(this, QStringLiteral("RTF-Dateien (*.rtf);;Textdateien (*.txt *.asc);;Alle Dateien (*)"));
    if (!f.isEmpty())
        insertFile(f);
}

// Inserts the file's body at the cursor; its headers, footers and page settings are not taken
// over.
bool TEditMDIForm::insertFile(const QString& path)
{
    RichDocument d;
    QString err;
    if (!loadShowingProgress(this, path, d, &err)) {
        m_host->message(this, err);
        return false;
    }
    // The pictures are added before the text that refers to them. If a key exists already, the
    // picture of the open document is kept.
    for (auto it = d.pictures.cbegin(); it != d.pictures.cend(); ++it)
        if (!m_doc.pictures.contains(it.key()))
            m_doc.pictures.insert(it.key(), it.value());
    WPRichText->textCursor().insertFragment(QTextDocumentFragment(d.body()));
    m_lastStep = QStringLiteral("Datei einfügen");
    setModified(true);
    return true;
}

bool TEditMDIForm::saveHeaderFooter(const QString& path)
{
    QString err;
    if (!RtfWriter::writeFile(m_doc, path, &err, RtfWriter::Parts::HeadersFootersOnly)) {
        m_host->message(this, err);
        return false;
    }
    return true;
}

// Replaces the headers and footers, including those of the first page, by the ones in the file.
// The file is read completely before anything is changed, so an unreadable one leaves the document
// as it was.
bool TEditMDIForm::loadHeaderFooter(const QString& path)
{
    RichDocument d;
    RtfReader r;
    if (!r.readFile(path, d)) {
        m_host->message(this, r.errorString());
        return false;
    }
    const RichDocument::Part parts[] = {RichDocument::Part::Header, RichDocument::Part::Footer, RichDocument::Part::FirstHeader,
                                        RichDocument::Part::FirstFooter};
    for (RichDocument::Part p : parts) {
        QTextDocument* target = m_doc.part(p);
        // Each part is cleared even if the file has nothing for it, so a header missing in the
        // file is empty afterwards rather than left over.
        target->clear();
        if (!d.part(p)->isEmpty())
            QTextCursor(target).insertFragment(QTextDocumentFragment(d.part(p)));
    }
    for (auto it = d.pictures.cbegin(); it != d.pictures.cend(); ++it)
        m_doc.pictures.insert(it.key(), it.value());
    // Whether the first page is treated apart and where header and footer stand belong to these
    // texts and come along; the other page settings stay those of the open document.
    m_doc.page.titlePage = d.page.titlePage;
    m_doc.page.headerY = d.page.headerY;
    m_doc.page.footerY = d.page.footerY;
    setModified(true);
    invalidatePages();
    return true;
}

// Headers and footers are not part of the body, so nothing else would notice this change: the
// document is marked and the pages are discarded here. The value is limited to 0 to 3, the four
// entries of the menu.
void TEditMDIForm::setPrintOption(int option)
{
    option = std::clamp(option, 0, 3);
    m_doc.setHeaderFooterPrint(HeaderFooterPrint(option));
    action(QStringLiteral("actPrintHF%1").arg(option))->setChecked(true);
    setModified(true);
    invalidatePages();
    refreshPreview();
}

// A title that is empty or just blanks is replaced by the file name.
QString TEditMDIForm::printTitle() const
{
    return kProduct + QStringLiteral(": ") + (m_title.trimmed().isEmpty() ? m_fileName : m_title);
}

// Prints without a dialog. The printer object is kept between calls, so a page range chosen
// earlier in the print dialog applies here as well.
void TEditMDIForm::printNow()
{
    printer()->setDocName(printTitle());
    PrintSettings s;
    s.keepTables = action("actKeepTables")->isChecked();
    if (printer()->printRange() == QPrinter::PageRange) {
        s.fromPage = printer()->fromPage();
        s.toPage = printer()->toPage();
    }
    QString err;
    if (!printDocument(m_doc, printer(), s, &err))
        m_host->message(this, err);
}

// Returns false both when the user cancels and when the export fails, but a message appears only
// for the failure. The PDF options come from the host's settings, read anew for each export.
bool TEditMDIForm::exportPdf()
{
    const QString f = m_host->saveFileName(this, QStringLiteral("PDF-Dateien (*.pdf)"), QStringLiteral("pdf"));
    if (f.isEmpty())
        return false;
    const EditorSettings s = m_host->settings();
    PdfExportSettings pdf;
    pdf.compress = s.pdfCompress;
    pdf.secure = s.pdfSecure;
    pdf.graphicsAsBitmap = s.pdfGraphicAsBitmap;
    pdf.author = s.pdfAuthor;
    pdf.keywords = s.pdfKeywords;
    PrintSettings ps;
    ps.keepTables = action("actKeepTables")->isChecked();
    QString err;
    // The namespace is needed, because inside this class the plain name exportPdf means the method
    // itself.
    if (!richtext::exportPdf(m_doc, f, pdf, ps, &err)) {
        m_host->message(this, err);
        return false;
    }
    if (s.pdfAutostart)
        m_host->openExternally(f);
    return true;
}

void TEditMDIForm::insertPicture()
{
    const QString f = m_host->openFileName(
        this, QStringLiteral("Alle (*.png;*.gif;*.jpeg;*.jpg;*.bmp);;PNG (*.png);;GIF (*.gif);;JPEG (*.jpeg);;JPG (*.jpg);;BMP (*.bmp)"));
    if (!f.isEmpty())
        insertPictureFile(f);
}

bool TEditMDIForm::insertPictureFile(const QString& path)
{
    if (WPRichText->isReadOnly())
        return false;
    static const QStringList known = {"bmp", "gif", "jpg", "jpeg", "wmf", "emf", "png"};
    // Also needed for callers other than the drop handler, which has sorted by suffix already. An
    // unknown type is passed over without a message.
    if (!known.contains(QFileInfo(path).suffix().toLower()))
        return false;  // other files are ignored
    Picture pic;
    // Caught here because dropped files arrive through a signal and not through an action, so the
    // handler in add() does not cover them.
    try {
        pic = RichDocument::pictureFromFile(path);
    } catch (const EWarmbauException& e) {
        m_host->message(this, e.message());
        return false;
    }
    QTextCursor c = WPRichText->textCursor();
    // at most the body width
    QSizeF size(twipsToPx(pic.goalTwips.width()), twipsToPx(pic.goalTwips.height()));
    const double maxW = twipsToPx(m_doc.page.bodyWidth());
    // A picture wider than the text is scaled down in proportion: 1200 x 800 in a body 600 wide
    // becomes 600 x 400. Smaller pictures keep their size.
    if (size.width() > maxW)
        size = QSizeF(maxW, size.height() * maxW / size.width());
    m_doc.insertPicture(c, pic, size);
    m_lastStep = QStringLiteral("Grafik einfügen");
    return true;
}

// Lets the user pick a record of a catalogue table and inserts a reference to it as plain text.
// kind selects the notation. If the table is missing a message appears; if the search is cancelled
// nothing is inserted.
void TEditMDIForm::insertCatalogueText(const QString& tableName, const QString& field, const QString& label, int kind)
{
    LexTable* t = m_host->table(tableName);
    if (!t) {
        m_host->message(this, QStringLiteral("Die Tabelle \"%1\" ist nicht verfügbar.").arg(tableName));
        return;
    }
    TfrmLexSuch dlg(this);
    dlg.EintragLabel->setText(label);
    dlg.SourceTable = t;
    dlg.SearchField = field;
    if (!m_host->runSearch(&dlg))
        return;
    QString text;
    // A graphic or table reference also names the variant it belongs to; without a current variant
    // this is "Stammdaten".
    const QString variant = m_host->currentVariant(this).value_or(QStringLiteral("Stammdaten"));
    switch (kind) {
    // The search leaves the table on the chosen record, whose values are read here. Kind 0 with
    // INum 12 gives #V12. Kind 1 with the entry Kurve and no current variant gives
    // {{#G"Kurve";Stammdaten}}, and kind 2 the same with T instead of G.
    case 0: text = QStringLiteral("#V") + QString::number(t->current(QStringLiteral("INum")).toLongLong()); break;
    case 1: text = QStringLiteral("{{#G\"") + t->current(field).toString() + QStringLiteral("\";") + variant + QStringLiteral("}}"); break;
    case 2: text = QStringLiteral("{{#T\"") + t->current(field).toString() + QStringLiteral("\";") + variant + QStringLiteral("}}"); break;
    default: return;
    }
    WPRichText->textCursor().insertText(text);
}

void TEditMDIForm::insertPlaceholder() { insertCatalogueText(QStringLiteral("VarTabelle"), QStringLiteral("Name"), QStringLiteral("Platzhalter Variable:"), 0); }
void TEditMDIForm::insertGraphicReference() { insertCatalogueText(QStringLiteral("GrafikTabelle"), QStringLiteral("Bezeichnung"), QStringLiteral("Grafik:"), 1); }
void TEditMDIForm::insertTableReference() { insertCatalogueText(QStringLiteral("TabellenTabelle"), QStringLiteral("Bezeichnung"), QStringLiteral("Tabelle:"), 2); }

// Loads the file of a chosen text module. It takes the place of the whole document and is not
// added at the cursor. The document is marked as changed, so closing asks whether to store it.
void TEditMDIForm::insertTextModule()
{
    LexTable* t = m_host->table(QStringLiteral("BausteinTabelle"));
    if (!t) {
        m_host->message(this, QStringLiteral("Die Tabelle \"%1\" ist nicht verfügbar.").arg(QStringLiteral("BausteinTabelle")));
        return;
    }
    TfrmLexSuch dlg(this);
    dlg.EintragLabel->setText(QStringLiteral("Textbaustein einfügen:"));
    dlg.SourceTable = t;
    dlg.SearchField = QStringLiteral("Baustein");
    if (!m_host->runSearch(&dlg))
        return;
    // the module's file stays inside the text folder
    const QString name = t->current(QStringLiteral("Filename")).toString().replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QDir dir(m_host->textDir());
    // cleanPath resolves the dots within the name before it is tested. "a\..\b.rtf" becomes
    // "b.rtf" and is accepted, "a\..\..\b.rtf" becomes "../b.rtf" and is refused. Empty and
    // absolute names and names with a colon, such as a drive letter, are refused too.
    const QString clean = QDir::cleanPath(name);
    if (name.isEmpty() || QDir::isAbsolutePath(clean) || clean.startsWith(QLatin1String("..")) || clean.contains(QLatin1String(":"))) {
        m_host->message(this, QStringLiteral("Der Textbaustein \"%1\" liegt nicht im Textordner.").arg(name));
        return;
    }
    const QString found = wb::findFileNoCase(dir.absolutePath(), clean);
    // If no file is found, the plain path is tried all the same, so that the failed load produces
    // the message for the user.
    const QString path = found.isEmpty() ? dir.filePath(clean) : found;
    RichDocument d;
    QString err;
    if (!loadShowingProgress(this, path, d, &err)) {
        m_host->message(this, err);
        return;
    }
    replaceDocument(d, true);
    setModified(true);
}

// The first letter of the window title selects the template: a title such as "Projekt" gives
// prjvorg.rtf. Case matters. For other titles the result is empty, and loading and saving a
// template then do nothing.
QString TEditMDIForm::templateFileName() const
{
    const QString caption = windowTitle();
    if (caption.startsWith(QLatin1Char('P'))) return QStringLiteral("prjvorg.rtf");
    if (caption.startsWith(QLatin1Char('V'))) return QStringLiteral("varvorg.rtf");
    if (caption.startsWith(QLatin1Char('B'))) return QStringLiteral("bervorg.rtf");
    return {};
}

void TEditMDIForm::loadTemplate()
{
    const QString name = templateFileName();
    if (!m_field || name.isEmpty())
        return;
    // the user's template first, the shipped one after
    QString path = wb::findFileNoCase(m_host->configDir(), name);
    if (path.isEmpty())
        path = wb::resourceFile(name);
    RichDocument d;
    QString err;
    if (!loadShowingProgress(this, path, d, &err)) {
        m_host->message(this, err);
        return;
    }
    replaceDocument(d, true);
    // The field itself is not changed by loading a template. The mark makes closeEvent ask, and
    // the text reaches the field only when it is stored.
    setModified(true);
}

void TEditMDIForm::saveTemplate()
{
    const QString name = templateFileName();
    if (!m_field || name.isEmpty())
        return;
    QString err;
    if (!RtfWriter::writeFile(m_doc, QDir(m_host->configDir()).filePath(name), &err))
        m_host->message(this, err);
}

void TEditMDIForm::renameTable()
{
    QTextTable* t = WPRichText->textCursor().currentTable();
    if (!t) {
        m_host->message(this, QStringLiteral("Keine Tabelle vorhanden!"));
        return;
    }
    TfrmTableName dlg(this);
    dlg.setOldName(RichDocument::tableName(t));
    if (!m_host->runTableName(&dlg))
        return;
    RichDocument::setTableName(t, dlg.newName());
    setModified(true);
}

// Removes the list of styles and the paragraphs' references to it. The formatting that the styles
// gave to the text remains. The edit block joins the changes to the paragraphs into one undo step.
void TEditMDIForm::deleteStyles()
{
    m_doc.styles.clear();
    QTextCursor c(m_doc.body());
    c.beginEditBlock();
    for (QTextBlock b = m_doc.body()->begin(); b.isValid(); b = b.next()) {
        if (!b.blockFormat().hasProperty(prop::StyleIndex))
            continue;
        QTextCursor bc(b);
        QTextBlockFormat f = b.blockFormat();
        // The property is removed from a copy of the format, which is then set as a whole; merging
        // could add or change a property but not take one away.
        f.clearProperty(prop::StyleIndex);
        bc.setBlockFormat(f);
    }
    c.endEditBlock();
    syncFormatControls();
    setModified(true);
}

// A selection is reset to the default format; in either case text typed next uses the default
// format too.
void TEditMDIForm::standardFormat()
{
    QTextCursor c = WPRichText->textCursor();
    if (c.hasSelection())
        c.setCharFormat(defaultCharFormat());
    WPRichText->setCurrentCharFormat(defaultCharFormat());
}

// The two normal modes wrap the text at the window's width, the layout modes at the body width of
// the page. It has to be called again when the page layout changes, because the width is handed to
// the view as a fixed number.
void TEditMDIForm::applyLayoutMode()
{
    const double bodyPx = twipsToPx(m_doc.page.bodyWidth());
    if (m_layoutMode == Normal || m_layoutMode == NormalPageBreaks) {
        WPRichText->setLineWrapMode(QTextEdit::WidgetWidth);
    } else {
        WPRichText->setLineWrapMode(QTextEdit::FixedPixelWidth);
        WPRichText->setLineWrapColumnOrWidth(int(bodyPx));
    }
}

void TEditMDIForm::setLayoutMode(int mode)
{
    m_layoutMode = std::clamp(mode, 0, 4);
    action(QStringLiteral("actLayout%1").arg(m_layoutMode))->setChecked(true);
    applyLayoutMode();
    refreshPreview();
    updateStatus();
}

// Inserts the field's present value as text and marks it with the kind of field through
// prop::Field. The text itself is a snapshot of the moment of insertion.
void TEditMDIForm::insertField(FieldKind kind)
{
    QTextCursor c = WPRichText->textCursor();
    QTextCharFormat f = c.charFormat();
    f.setProperty(prop::Field, int(kind));
    const QDateTime now = QDateTime::currentDateTime();
    // currentPage() counts from 1, the document may start with another number. On the third page
    // of a document whose first page is 5, this gives 3 - 1 + 5 = 7, the next page is 8 and the
    // prior one 6. The number of pages is not shifted.
    const int page = currentPage() - 1 + m_doc.firstPageNumber();
    QString text;
    switch (kind) {
    case FieldKind::Page: text = QString::number(page); break;
    case FieldKind::NextPage: text = QString::number(page + 1); break;
    case FieldKind::PriorPage: text = QString::number(page - 1); break;
    case FieldKind::NumPages: text = QString::number(pageCount()); break;
    case FieldKind::Date: text = now.toString(QStringLiteral("dd.MM.yyyy")); break;
    case FieldKind::Time: text = now.toString(QStringLiteral("HH:mm")); break;
    default: return;
    }
    c.insertText(text, f);
    QTextCharFormat plain = f;
    // Without this, text typed after the field would carry the mark and count as part of it.
    plain.clearProperty(prop::Field);
    WPRichText->setCurrentCharFormat(plain);
}

// The break is a property of the new paragraph, which starts at the cursor and keeps the other
// paragraph settings of the current one.
void TEditMDIForm::insertPageBreak()
{
    QTextCursor c = WPRichText->textCursor();
    QTextBlockFormat f = c.blockFormat();
    f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    c.insertBlock(f);
    m_lastStep = QStringLiteral("Seitenwechsel");
}

// The pages were laid out with the former setting, so they are discarded before the preview is
// drawn again.
void TEditMDIForm::setKeepTables(bool on)
{
    action("actKeepTables")->setChecked(on);
    invalidatePages();
    refreshPreview();
}

bool TEditMDIForm::spellAsYouGo() const { return m_highlighter && m_highlighter->isActive(); }

void TEditMDIForm::zoomBy(int steps)
{
    // Limits the total to -8 to 30 and reduces the step to what is still possible: at 28 a step of
    // 5 becomes 2. m_zoomSteps thus matches the steps really applied, which zoomBy(-m_zoomSteps)
    // needs to return to the normal size and closeEvent to store it.
    steps = std::clamp(m_zoomSteps + steps, -8, 30) - m_zoomSteps;
    if (steps > 0)
        WPRichText->zoomIn(steps);
    else if (steps < 0)
        WPRichText->zoomOut(-steps);
    m_zoomSteps += steps;
}

// Keeps setting, highlighter and check mark in step and is therefore the one place to change this
// option. The constructor reads the stored value back and passes it through here.
void TEditMDIForm::setSpellAsYouGo(bool on)
{
    QSettings st;
    st.setValue(QStringLiteral("WPSpell/AsYouGo"), on);
    if (m_highlighter)
        m_highlighter->setActive(on);
    action("actSpellAsYouGo")->setChecked(on);
}

// Checks the document from its start, wherever the cursor was. The first search runs before the
// dialog opens, so a text without findings gets the closing message instead of an empty dialog.
void TEditMDIForm::startSpellCheck()
{
    if (!m_spell->isValid()) {
        m_host->message(this, m_spell->errorString());
        return;
    }
    SpellDialog d(*m_spell, WPRichText, this);
    QTextCursor c = WPRichText->textCursor();
    c.movePosition(QTextCursor::Start);
    WPRichText->setTextCursor(c);
    if (!d.next()) {
        m_host->message(this, QStringLiteral("Die Rechtschreibprüfung ist abgeschlossen."));
        return;
    }
    d.exec();
    if (m_highlighter)
        m_highlighter->rehighlight();
}

// The window is created on first use and brought forward again afterwards. Its changes concern
// headers and footers, which the body's signals do not report, so its own signal marks the
// document and discards the pages.
void TEditMDIForm::showHeaderFooterManager()
{
    if (!m_hfManager) {
        m_hfManager = new HeaderFooterManager(m_doc, this);
        connect(m_hfManager, &HeaderFooterManager::changed, this, [this] {
            setModified(true);
            invalidatePages();
        });
    }
    m_hfManager->show();
    m_hfManager->raise();
}

// Call this after anything that can move page breaks. The status update waits until control
// returns to the event loop, so it does not lay out pages in the middle of an edit. If several
// calls come together, the first update rebuilds the pages and the others reuse them.
void TEditMDIForm::invalidatePages()
{
    m_pages.reset();
    QTimer::singleShot(0, this, [this] { updateStatus(); });
}

// Lays the pages out on the first request after a change and returns the same result until
// invalidatePages() drops it. Do not keep the reference beyond that. The action for keeping tables
// whole must exist by then.
const PageCache& TEditMDIForm::pages() const
{
    if (!m_pages)
        m_pages = std::make_unique<PageCache>(m_doc, m_actions.value("actKeepTables")->isChecked());
    return *m_pages;
}

int TEditMDIForm::pageCount() const { return pages().pages().pageCount(); }

// Counts from 1, while the paginator counts pages from 0.
int TEditMDIForm::currentPage() const { return pages().pages().pageOfPosition(WPRichText->textCursor().position()) + 1; }

void TEditMDIForm::updateStatus()
{
    // An update queued before closing may arrive afterwards; it must not lay out pages or touch
    // the preview any more.
    if (m_closing)
        return;
    QList<int> starts;
    if (m_layoutMode == NormalPageBreaks)
        for (int i = 1; i < pageCount(); ++i)
            starts.append(pages().pages().firstPositionOfPage(i));
    // The view is repainted only if a break has moved, as this method runs on every cursor move.
    if (starts != WPRichText->pageStarts) {
        WPRichText->pageStarts = starts;
        WPRichText->viewport()->update();
    }
    const QTextCursor c = WPRichText->textCursor();
    int line = 1;
    for (QTextBlock b = c.block().previous(); b.isValid(); b = b.previous())
        line += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
    if (const QTextLayout* l = c.block().layout())
        line += std::max(0, l->lineForTextPosition(c.positionInBlock()).lineNumber());
    statusPanel0->setText(QStringLiteral("Seite %1/%2 Zeile %3").arg(currentPage()).arg(pageCount()).arg(line));
    if (ThumbWindow->isVisible()) {
        // The preview is rendered again here only if the number of pages has changed. Selecting
        // the row does not emit itemClicked, so the cursor in the text is not moved.
        if (WPPreview1->count() != pageCount())
            refreshPreview();
        const int page = currentPage() - 1;
        if (page < WPPreview1->count()) {
            WPPreview1->setCurrentRow(page);
            WPPreview1->scrollToItem(WPPreview1->item(page));
        }
    }
}

// Renders every page again, which is wasted work while the dock is hidden; opening it calls this
// method. Items are added in page order, since their row is used as page index elsewhere.
void TEditMDIForm::refreshPreview()
{
    if (!ThumbWindow->isVisible())
        return;
    WPPreview1->clear();
    PrintSettings s;
    s.keepTables = action("actKeepTables")->isChecked();
    for (int i = 0; i < pageCount(); ++i) {
        auto* item = new QListWidgetItem(QIcon(QPixmap::fromImage(renderPage(m_doc, i, 120, s))), QStringLiteral(" Seite %1").arg(i + 1));
        WPPreview1->addItem(item);
    }
}

// Shows the format at the cursor in the combo boxes and buttons. The signal blockers keep this
// from acting like a choice by the user, and setChecked() does not run the buttons' commands.
void TEditMDIForm::syncFormatControls()
{
    // The colour box is the last of the four boxes that buildToolbars creates, so once it exists
    // the others do too.
    if (!m_colorCombo)
        return;
    const QTextCharFormat f = WPRichText->currentCharFormat();
    {
        const QSignalBlocker b(m_colorCombo);  // follows the colour without firing
        const QColor c = f.foreground().style() == Qt::NoBrush ? QColor(Qt::black) : f.foreground().color();
        // A colour that is not in the list gives -1, and the box then shows no entry.
        int idx = m_colorCombo->findData(c);
        m_colorCombo->setCurrentIndex(idx);
    }
    {
        const QSignalBlocker b(m_sizeCombo);
        const double pt = f.fontPointSize() > 0 ? f.fontPointSize() : m_doc.body()->defaultFont().pointSizeF();
        m_sizeCombo->setCurrentText(QString::number(pt));
    }
    {
        const QSignalBlocker b(m_fontCombo);
        const QStringList fam = f.fontFamilies().toStringList();
        m_fontCombo->setCurrentFont(QFont(fam.isEmpty() ? m_doc.body()->defaultFont().family() : fam.first()));
    }
    {
        const QSignalBlocker b(m_styleCombo);
        // The list is filled anew each time, so styles that were added, deleted or came with
        // another document appear without further notice.
        m_styleCombo->clear();
        for (const ParagraphStyle& s : m_doc.styles) {
            m_styleCombo->addItem(s.name);
            m_styleCombo->setItemData(m_styleCombo->count() - 1, s.charFormat.font(), Qt::FontRole);  // drawn in its own format
        }
        const int idx = WPRichText->textCursor().blockFormat().property(prop::StyleIndex).toInt();
        for (int i = 0; i < m_doc.styles.size(); ++i)
            if (m_doc.styles[i].index == idx)
                m_styleCombo->setCurrentIndex(i);
    }
    action("actBold")->setChecked(f.fontWeight() >= QFont::DemiBold);
    action("actItalic")->setChecked(f.fontItalic());
    action("actUnderline")->setChecked(f.fontUnderline());
    action("actStrikeOut")->setChecked(f.fontStrikeOut());
    action("actSuperscript")->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSuperScript);
    action("actSubscript")->setChecked(f.verticalAlignment() == QTextCharFormat::AlignSubScript);
    action("actProtected")->setChecked(f.property(prop::Protected).toBool());
}

void TEditMDIForm::loadStyleSheet()
{
    // the report styles of "styles.css", read as the reports read them
    QFile f(wb::resourceFile(QStringLiteral("styles.css")));
    // If the file cannot be opened, the document simply gets no styles from it.
    if (f.open(QIODevice::ReadOnly))
        richtext::LoadStyleSheet(m_doc, QString::fromUtf8(f.readAll()));
}

// Children of a hidden window do not count as visible, so the marks for preview and status bar can
// be read off only now. A restored layout may have opened the preview in the meantime.
void TEditMDIForm::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    action("actViewPreview")->setChecked(ThumbWindow->isVisible());
    action("actViewStatus")->setChecked(dxStatusBar->isVisible());
    action(QStringLiteral("actPrintHF%1").arg(int(m_doc.headerFooterPrint())))->setChecked(true);
}

// Asks about unsaved changes, stores the window layout and lets go of the document. Cancelling, or
// choosing to save without success, ignores the event, and since nothing has been stored or
// detached by then the editor stays fully usable.
void TEditMDIForm::closeEvent(QCloseEvent* e)
{
    if (isModified()) {
        const QString caption = m_field ? windowTitle() : (m_fileName.isEmpty() ? windowTitle() : m_fileName);
        const auto answer = m_host->ask(this, QStringLiteral("Bestätigung"), QStringLiteral("Änderungen in '%1' speichern?").arg(caption),
                                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (answer == QMessageBox::Cancel) {
            e->ignore();
            return;
        }
        if (answer == QMessageBox::Yes) {
            if (m_field)
                storeField();
            else if (!save()) {
                e->ignore();
                return;
            }
        }
    }
    // Set once it is certain that the window closes; from here on updateStatus() does nothing.
    m_closing = true;
    wb::SafeSaveFile bars(QDir(m_host->configDir()).filePath(QStringLiteral("Toolbar2.dat")));
    if (bars.open(QIODevice::WriteOnly)) {
        // The state is sealed, as the constructor accepts only what unsealState recognises. If the
        // file cannot be written, closing goes on regardless.
        bars.write(wb::sealState(saveState()));
        bars.commitChecked();
    }
    if (!m_modal && qobject_cast<QMdiArea*>(m_host->mdiParent())) {
        QSettings st;
        st.beginGroup(QStringLiteral("Editor"));
        auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
        // Saves the geometry of the MDI frame, the same object placeInArea restores it to. The
        // zoom is stored as steps, which CreateEditor hands to zoomBy. A modal editor stores
        // neither.
        st.setValue(QStringLiteral("FrameGeometry"), frame ? frame->saveGeometry() : saveGeometry());
        st.remove(QStringLiteral("Geometry"));
        st.setValue(QStringLiteral("Zoom"), m_zoomSteps);
    }
    if (m_highlighter)
        m_highlighter->setDocument(nullptr);
    WPPreview1->clear();
    // The freeing below is deferred with deleteLater, because this handler is still running inside
    // the object.
    e->accept();
    // a closed MDI editor is freed with its frame; a modal one by its caller
    if (!m_modal) {
        // only the editor's own frame: an owner that is itself an MDI child stays
        if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && frame->widget() == this)
            frame->deleteLater();
        else
            deleteLater();
    }
}

} // namespace wb::shell
