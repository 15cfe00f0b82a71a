/*
 * Checks how kernel messages become text for the user and what the event handler answers to them.
 * TranslateKernelText replaces identifiers by names from the current building and technical terms
 * by German ones; TEventHandler uses the message code to log a line, set a flag, ask for an abort
 * or stay silent. The current building, the building in calculation and the kernel flags are
 * global state, so the tests set them before a call and reset them afterwards. The last test sends
 * a warning through KernelEventSource, where an abort answer turns into an exception.
 */
#include "kernel18599/coupling/KernelMessages.h"
#include "kernel18599/support/KernelBuilder.h"

#include <gtest/gtest.h>

using namespace wb::kernel;
using wb::kernel::testing::KernelBuilder;

namespace {

// A building with zones 1, 3 and 12, a component, a window, a lighting domain and plant objects.
struct Fixture {
    KernelBuilder b;
    // The usage applies to all three zones. It decides whether A_NGF is left as it is or becomes
    // Awohn, which is why the translation cases pass their own.
    explicit Fixture(const QString& usage = QStringLiteral("n01_SingleOffice"))
    {
        b.zone(1, QStringLiteral("Eingang"), usage)
            .zone(3, QStringLiteral("Büro"), usage)
            .zone(12, QStringLiteral("Halle z_1"), usage)
            .object(QStringLiteral("Component"), QStringLiteral("b_7"), QStringLiteral("z_3"), QStringLiteral("Außenwand"))
            .object(QStringLiteral("Window"), QStringLiteral("f_9"), QStringLiteral("b_7"), QStringLiteral("Fenster Süd"))
            .object(QStringLiteral("LightingDomain"), QStringLiteral("ld_4"), QStringLiteral("z_3"), QStringLiteral("Raum 1"))
            .object(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_5"), QString(), QStringLiteral("Warmwasserbereitung"))
            .object(QStringLiteral("DHWCircuit"), QStringLiteral("circDHW_6"), QString(), QStringLiteral("Kreis z_3 Bad"))
            .object(QStringLiteral("DHWUnit"), QStringLiteral("unitDHW_ref_dec"), QString(), QStringLiteral("dezentrale Einheit"));
        // The global pointer refers to the builder inside this fixture, so it is valid just while
        // the fixture lives, and the destructor sets it back to null. Two fixtures must not
        // overlap, since the end of one would clear the pointer for the other.
        CurrentKernelBuilding() = &b.building();
    }
    ~Fixture() { CurrentKernelBuilding() = nullptr; }
};

} // namespace

TEST(TranslateKernelText, IdentifiersAndTerms)
{
    // Unknown identifiers are treated in two ways. A zone, component, window or lighting domain
    // that does not exist becomes a phrase such as "unbekannte Zone", while an unknown plant
    // identifier like unitH_9 stays as written. Names that look like identifiers test that
    // inserted text is left alone: z_12 becomes "Halle z_1", and the z_1 in it is not replaced by
    // "Eingang".
    const struct {
        const char* usage;
        const char* in;
        const char* out;
    } cases[] = {
        {"01", "Zone z_3 ist zu klein", "Zone \"Büro\" ist zu klein"},
        {"01", "z_9 fehlt", "\"unbekannte Zone\" fehlt"},
        {"01", "z_1 und z_12", "\"Eingang\" und \"Halle z_1\""},             // 1 never matches the start of 12; names not translated again
        {"01", "Fenster f_9", "Fenster \"Fenster Süd\""},                   // at the very end
        {"01", "b_7 in Lighting Domain ld_4", "\"Außenwand\" im Beleuchtungsbereich \"Raum 1\""},
        {"01", "b_8, f_10, ld_5", "\"unbekanntes Bauteil\", \"unbekanntes Fenster\", \"unbekannter Beleuchtungsbereich\""},
        {"01", "z_ ohne Ziffer und f_x", "z ohne Ziffer und fx"},             // the underscore goes, nothing else
        {"01", "FP_FLOORTOGROUND zu klein", "Umfang der Bodenplatte im Erdreich zu klein"},
        {"01", "fP_Elevated_Floor fP_Basement fV_dot_a_Gebdesign fF_RLT_design Simple2D",
         "Umfang der aufgeständerten Bodenplatte Umfang des Kellergeschosses Va,Geb Ft,RLT Berechnungsmodus \"Lichtband\""},
        {"01", "A_NGF zu klein", "A_NGF zu klein"},                          // not residential
        {"w01_ResidentialBuilding_EFH", "A_NGF oder A_wfl zu klein, a_wfl", "Awohn zu klein, Awohn"},
        {"w01_ResidentialBuilding_EFH", "A_NGF", "Awohn"},
        // plant objects by their descriptions, which are not translated again; an unknown id stays
        {"01", "unitDHW_5: Bereitschaftsverlust fehlt", "\"Warmwasserbereitung\": Bereitschaftsverlust fehlt"},
        {"01", "circDHW_6 und unitDHW_ref_dec", "\"Kreis z_3 Bad\" und \"dezentrale Einheit\""},
        {"01", "unitH_9 (z_3)", "unitH_9 (\"Büro\")"},
    };
    for (const auto& c : cases) {
        Fixture f(QString::fromUtf8(c.usage));
        EXPECT_EQ(TranslateKernelText(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
    }
    {
        // a plant fallback's warning as the user reads it: object by name, the input in German
        Fixture f;
        QStringList lines;
        TEventHandler h([&lines](int, const QString& t) { lines << t; });
        // The four strings are code, object, text and detail, and they come out as object: text
        // (detail). Both the object and the detail are translated, so unitDHW_5 appears by its
        // description and StandbyLoss as Bereitschaftsverlust.
        h.Invoke(1, {QStringLiteral("P1_Calculator_Warning_0010"), QStringLiteral("unitDHW_5"),
                     QStringLiteral("Bereitschaftsverlust fehlt, Speicher ohne Verluste"), QStringLiteral("StandbyLoss")});
        EXPECT_EQ(lines, QStringList{QStringLiteral("\"Warmwasserbereitung\": Bereitschaftsverlust fehlt, Speicher ohne Verluste (Bereitschaftsverlust)")});
    }
    {
        // the reference building being calculated names its plant objects too
        Fixture f;
        KernelBuilder ref;
        ref.object(QStringLiteral("HeatingUnit"), QStringLiteral("unitH_ref"), QString(), QStringLiteral("Erzeugungseinheit Heizung Referenz"));
        // While a building is in calculation its names are known in addition to those of the
        // current building. The text tests both at once: unitH_ref exists just in ref, and
        // unitDHW_5 just in the fixture.
        KernelBuilding::inCalculation() = &ref.building();
        EXPECT_EQ(TranslateKernelText(QStringLiteral("unitH_ref: unitDHW_5")),
                  QStringLiteral("\"Erzeugungseinheit Heizung Referenz\": \"Warmwasserbereitung\""));
        // Reset before ref leaves its scope, as the pointer would otherwise outlive the building.
        // The check after it shows that the name was found through this pointer alone, because the
        // identifier now stays as it is.
        KernelBuilding::inCalculation() = nullptr;
        EXPECT_EQ(TranslateKernelText(QStringLiteral("unitH_ref")), QStringLiteral("unitH_ref"));
    }
    CurrentKernelBuilding() = nullptr; // no building: every identifier is unknown
    EXPECT_EQ(TranslateKernelText(QStringLiteral("z_3")), QStringLiteral("\"unbekannte Zone\""));
}

TEST(TEventHandler, WarningAndErrorRules)
{
    Fixture f;
    struct Case {
        int id;
        const char* code;
        const char* text;
        int level;          // -1: no line
        bool abort;
        bool building, reference;
    };
    // Id 1 is a warning and id 2 an error. The number at the end of the code decides within a
    // group: of the P0 errors, -010 and -060 are logged at level 3, while -061 and 0001 abort. The
    // text counts as well, since 0001 with "Eine Exception trat auf" neither aborts nor logs.
    // Warnings 0006 and 0007 of P1 write no line and set one flag each, for the building and for
    // the reference.
    const Case cases[] = {
        {1, "P58_Calculator_Warning_0001", "w", -1, false, false, false},
        {1, "P58_Calculator_Warning_0002", "w", 2, false, false, false},
        {1, "P2_Calculator_Warning_0022", "w", -1, false, false, false},
        {1, "P2_Calculator_Warning_0030", "w", -1, false, false, false},
        {1, "P2_Calculator_Warning_0023", "w", 2, false, false, false},
        {1, "P1_Calculator_Warning_0006", "w", -1, false, true, false},
        {1, "P1_Calculator_Warning_0007", "w", -1, false, false, true},
        {1, "general_error_0002", "z_3 kaputt", -1, true, false, false},
        {2, "P0_DataModel_Error_-010", "e", 3, false, false, false},
        {2, "P0_DataModel_Error_-060", "e", 3, false, false, false},
        {2, "P0_DataModel_Error_0001", "e", -1, true, false, false},
        {2, "P0_DataModel_Error_-061", "e", -1, true, false, false},
        {2, "P0_DataModel_Error_0001", "Eine Exception trat auf", -1, false, false, false},
        {2, "P3_Calculator_Error_0004", "Eine Exception trat auf", -1, false, false, false},
        {2, "P3_Calculator_Error_0004", "Das Objekt (z_3) fehlt", -1, false, false, false},
        {2, "P7_DataModel_Error_0001", "e", -1, false, false, false},
        {2, "P7_DataModel_Error_abcd", "e", -1, false, false, false},
        {2, "P0_DataModel_Error_abcd", "e", 3, false, false, false},      // no number: no numbered rule, logged
        {3, "P0_DataModel_Error_0001", "e", -1, false, false, false},     // other ids are acknowledged
    };
    for (const Case& c : cases) {
        // The flags are global and stay set, so without this reset the flag raised by P1 warning
        // 0006 would still be there in the cases after it.
        kernelFlags() = KernelFlags{};
        std::vector<std::pair<int, QString>> lines;
        TEventHandler h([&lines](int level, const QString& t) { lines.emplace_back(level, t); });
        const SinkAnswer a = h.Invoke(c.id, {QString::fromLatin1(c.code), QStringLiteral("Zone z_3"), QString::fromUtf8(c.text), QStringLiteral("d")});
        EXPECT_EQ(a.abort, c.abort) << c.code;
        // An ASSERT, because lines[0] is read next and must exist. The expected line uses c.text
        // untranslated, which works because the cases that log have just "w" or "e" as text. The
        // abort case contains z_3 and therefore goes through TranslateKernelText.
        ASSERT_EQ(lines.size(), c.level < 0 ? 0U : 1U) << c.code;
        if (c.level >= 0) {
            EXPECT_EQ(lines[0].first, c.level) << c.code;
            EXPECT_EQ(lines[0].second, QStringLiteral("Zone \"Büro\": ") + QString::fromUtf8(c.text) + QStringLiteral(" (d)"));
        }
        if (c.abort) {
            EXPECT_EQ(a.text, QStringLiteral("Zone \"Büro\": ") + TranslateKernelText(QString::fromUtf8(c.text)) + QStringLiteral(" (d)"));
        }
        EXPECT_EQ(kernelFlags().BuildingNotConverged, c.building) << c.code;
        EXPECT_EQ(kernelFlags().ReferenceNotConverged, c.reference) << c.code;
    }
    // muted: nothing at all
    kernelFlags() = KernelFlags{};
    // Muting comes before all other rules. The codes below include one that would otherwise set a
    // flag and two that would otherwise abort, yet no line, flag or abort may result.
    kernelFlags().KernelEventsMuted = true;
    int count = 0;
    TEventHandler h([&count](int, const QString&) { ++count; });
    for (const char* code : {"P1_Calculator_Warning_0006", "general_error_0002", "P0_DataModel_Error_0001", "X_0001"}) {
        EXPECT_FALSE(h.Invoke(1, {QString::fromLatin1(code), {}, {}, {}}).abort);
        EXPECT_FALSE(h.Invoke(2, {QString::fromLatin1(code), {}, {}, {}}).abort);
    }
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(kernelFlags().BuildingNotConverged);
    // Clears the muting too, so that the handler is not silent in the tests that run after this
    // one.
    kernelFlags() = KernelFlags{};
}

// Through the event source: the abort answer ends the operation with the kernel exception.
TEST(TEventHandler, AbortEndsTheOperationWithTheTranslatedText)
{
    Fixture f;
    // The handler gets an empty callback, which is enough here because an aborting message writes
    // no line. It is declared before the source that keeps its address, so it is destroyed after
    // it.
    TEventHandler h({});
    KernelEventSource src;
    src.Connect(&h);
    try {
        // Name and number together give general_error_0002, the warning that aborts in the cases
        // above. No detail is passed, so the expected text ends in empty brackets. FAIL is reached
        // just when the call returns normally.
        src.Warning(QStringLiteral("general_error"), 2, QStringLiteral("Rechenkern"), QStringLiteral("Zone z_3 ungültig"));
        FAIL() << "no exception";
    } catch (const wb::EKernelException& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Rechenkern: Zone \"Büro\" ungültig ()"));
    }
}
