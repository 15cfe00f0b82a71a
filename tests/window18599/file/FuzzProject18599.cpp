// The DIN V 18599 reader on any container, and on any record and table stream inside a valid one:
// header, settings and sort records of any length, every table stream with the conversions of
// older versions and of DIN V 4108 files, pictures; what was read is written again.
#include "window18599/file/ProjectFile18599.h"
#include "window18599/model/TableRules.h"

#include "project/services/TProjectServices.h"

#include <cstddef>
#include <cstdint>
#include <exception>

namespace {

// Answers the callbacks of the rules without a user interface: yes to a question, no selected
// rows, an empty tab name, zero results. One input so runs to its end without waiting for anyone.
class Window : public wb::window18599::IRulesWindow {
public:
    bool Ask(const QString&, const QString&) override { return true; }
    void Message(const QString&, const QString&) override {}
    int SyncDialog(bool, std::array<bool, 30>&) override { return 0; }
    QList<int> SelectedIds(int) override { return {}; }
    void ClearSelection(int) override {}
    void SuspendGrid(int, bool) override {}
    QString VisibleTab() override { return {}; }
    void BuildZonenTree() override {}
    void BuildETree() override {}
    void BuildETreeB() override {}
    void ShowEnergiePage(int) override {}
    void SetTypSelectorsEnabled(bool) override {}
    void ShowTypPage(const QString&) override {}
    void ResetEnergieFilter() override {}
    void ResetBeleuchtungFilter() override {}
    void TabelleAfterScroll(wb::shell::MemTable&) override {}
    void SonnenschutzChange(int) override {}
    std::pair<double, double> RunSummerSimulation(int) override { return {0, 0}; }
    void BuildRoomComponents(int, int) override {}
    void KomponentenChange() override {}
    void WbrueckenTabelleChange(wb::shell::MemTable&) override {}
    void AddMessage(const QString&, int) override {}
    void CreateUndoStream(const QString&) override {}
    wb::shell::FieldEvent FieldHandler(wb::window18599::TFieldHandler) override { return {}; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    using namespace wb::window18599;
    using namespace wb::project;
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    // Bit 0 of the third byte picks the kind: 5 gives 2, 4 gives 3. An input of two bytes or fewer
    // gives 3.
    const int kind = size > 2 && (data[2] & 1) ? 2 : 3;
    wb::shell::TPakStreams pak;
    try {
        pak.LoadFromByteArray(bytes);
    } catch (const std::exception&) {
        static const qint32 versions[] = {1000, 1100, 1199, 1200, 1450, 1650, 1799, 1800, 1900};
        // Streams read before the failure go first, so that the container holds just the names
        // added below.
        pak.ClearStreams();
        TVerRecord ver = decodeVer(bytes);
        // The remainder has to match the nine entries of the table. An empty input takes entry 7,
        // version 1800, which opens without a question.
        ver.Version = versions[size > 0 ? data[0] % 9 : 7];
        // Kind 1 marks a DIN V 4108 file. It is drawn from another byte than the model's kind, so
        // the two meet in different combinations.
        ver.Kind = size > 1 && (data[1] & 1) ? 1 : 3;
        pak.AddStream(QStringLiteral("VER"), encodeVer(ver));
        // 120 bytes are more than the 100 that the record holds, so both short and overlong
        // records occur.
        pak.AddStream(QStringLiteral("CONFIG"), bytes.left(120));
        pak.AddStream(QStringLiteral("SORT"), bytes);
        pak.AddStream(QStringLiteral("INI"), QByteArray("[VARIANTEN]\r\nStammdaten=0\r\nV1=1/V1\r\n"));
        pak.AddStream(QStringLiteral("PRJ"), QByteArray("\"ID\",\"Projektbezeichnung\"\r\n1,\"Haus\"\r\n"));
        // The streams share the same bytes. Z1 belongs to the variant V1 that the INI stream above
        // declares.
        for (const char* name : {"F0", "T0", "E0", "W0", "Z0", "R0", "RG0", "A0", "AF0", "B0", "Z1", "BER", "VAR",
                                 "EAW", "BST", "VERBRAUCH", "VERBRAUCHSTROM", "BILD", "BILD3"})
            pak.AddStream(QString::fromLatin1(name), bytes);
    }
    TProjectModel m(QString(), QString(), false);
    m.ProjectKind = kind;
    Window w;
    TTableRules18599 rules(m, w, nullptr);
    rules.Install();
    TFileState18599 state;
    TLoadUi18599 ui;
    // A no would end the load of a version below 1800 at this question, before any table is read.
    ui.askOpenOlder = [](const QString&) { return true; };
    TPictures pictures;
    bool reported = false;
    try {
        loadProjectStreams18599(m, pak, state, kind, &pictures, ui, reported);
    } catch (const std::exception&) {
        return 0; // refused with an error: fine
    }
    wb::shell::TPakStreams out;
    TStoreContext c;
    c.kind = kind;
    try {
        storeProjectStreams18599(m, out, state, c);
        // The undo state joins the saved project in the same container and is read back from there
        // into the same model.
        storeUndoState18599(m, out, state, kind, nullptr);
        restoreUndoState18599(m, out, state, kind);
    } catch (const std::exception&) {
        // a value the rules refuse on writing back is an error, not a crash
    }
    return 0;
}
