// The certificate preconditions, the control-file check and deleting stored certificates.
#include "project/composition/Certificate.h"

#include "project/composition/CertificateFixture.h"
#include "project/model/ProjectFixture.h"

#include <gtest/gtest.h>

using namespace wb::project;

namespace {

// Returns a new copy of the accepted input on each call, so a test can break one field without
// affecting the next case.
TCertificateInput passing() { return wbtest::passingCertificate(); }

} // namespace

// Each case changes accepted input and expects the number of the first check that fails. The order
// matters because one change can break several rules: the postcode "1234" is also unknown to the
// fixture's lookup, which accepts just 80331, yet check 1 must report it and not check 14. "803 1"
// has five characters and is therefore left to check 14. The years and dates come in pairs on both
// sides of a limit, such as 1799 and 1800.
TEST(CertificateChecks, FirstFailureInOrder)
{
    const struct {
        const char* what;
        // Takes the input by reference because the lambda edits the copy in place.
        std::function<void(TCertificateInput&)> change;
        int check; // 0: passes
    } cases[] = {
        {"passes", [](auto&) {}, 0},
        {"four-digit postcode", [](auto& i) { i.PLZ = "1234"; }, 1},
        {"blank inside postcode", [](auto& i) { i.PLZ = "803 1"; }, 14},
        {"year only as text", [](auto& i) { i.Baujahr = QVariant(); i.BJGebaeude = "um 1960"; }, 2},
        {"1799", [](auto& i) { i.Baujahr = 1799; }, 2},
        {"1800", [](auto& i) { i.Baujahr = 1800; }, 0},
        {"2100", [](auto& i) { i.BjAnlage = 2100; }, 0},
        {"2101", [](auto& i) { i.BjAnlage = 2101; }, 2},
        {"free calculation", [](auto& i) { i.Modus = 3; }, 3},
        {"component proof", [](auto& i) { i.Modus = 5; }, 4},
        {"kfw non-residential", [](auto& i) { i.ProjectKind = 2; i.KfWEffizienzhaus = true; i.Modus = 4; }, 5},
        {"no demand", [](auto& i) { i.Qe = 0.05; }, 6},
        {"consumption incomplete", [](auto& i) { i.Modus = 4; i.Verbrauchsausweis = true; i.Qe = 0; i.Anlass = 3; }, 7},
        {"consumption complete", [](auto& i) { i.Modus = 4; i.Verbrauchsausweis = true; i.Qe = 0; i.VerbrauchGesamt = 80; i.Anlass = 3; }, 0},
        {"proof not met", [](auto& i) { i.EnEVErfuellt = false; }, 8},
        {"renewable heat not met", [](auto& i) { i.EEWaermeGErfuellung = 0.5; }, 9},
        {"renewable heat, conversion", [](auto& i) { i.EEWaermeGErfuellung = 0.5; i.Umbau = true; }, 0},
        {"renewable heat, not applicable", [](auto& i) { i.EEWaermeGErfuellung = 0.5; i.NoEEG = true; }, 0},
        {"30.04.2014", [](auto& i) { i.EAWDate = QDate(2014, 4, 30); }, 10},
        {"01.05.2014", [](auto& i) { i.EAWDate = QDate(2014, 5, 1); }, 0},
        {"no reason", [](auto& i) { i.Anlass = 0; }, 11},
        {"letting with proof", [](auto& i) { i.Anlass = 3; }, 12},
        {"public display, mode 2", [](auto& i) { i.Anlass = 5; i.Modus = 2; }, 0},
        {"new building without proof", [](auto& i) { i.Modus = 4; i.Bedarfsausweis = true; }, 13},
        {"public display, mode 4", [](auto& i) { i.Modus = 4; i.Bedarfsausweis = true; i.Anlass = 5; }, 0},
        {"unknown postcode", [](auto& i) { i.PLZ = "99999"; }, 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew inside the loop, as a change left over from an earlier case could fail an
        // earlier check and hide the expected one.
        TCertificateInput in = passing();
        c.change(in);
        const TCertificateCheck r = CheckCertificatePreconditions(in);
        EXPECT_EQ(r.Number, c.check);
        // Number and step must agree: 0 goes with Open, another number with Refused.
        EXPECT_EQ(r.Step, c.check ? TCertificateStep::Refused : TCertificateStep::Open);
        if (c.check) {
            EXPECT_EQ(r.Caption, "Fehler");
        }
    }
    // Same situation as the case "consumption incomplete", repeated because the table compares
    // numbers and captions but not the message text.
    TCertificateInput in = passing();
    in.Modus = 4;
    in.Verbrauchsausweis = true;
    in.Anlass = 3;
    in.Qe = 0;
    EXPECT_EQ(CheckCertificatePreconditions(in).Text, "Die Daten für den Energieverbrauchsausweis sind nicht vollständig.");
}

// Covers what follows once the numbered checks pass, and the helpers that tell a registered
// certificate from one without a number.
TEST(CertificateChecks, VariantQuestionArchiveAndOpenMode)
{
    TCertificateInput in = passing();
    in.CurrentVariant = 2;
    in.VariantName = "Dämmung";
    // Both the variant question and the stored certificate now apply, so the result shows which of
    // them comes first.
    in.EAWValid = in.EAWCreated = true;
    TCertificateCheck r = CheckCertificatePreconditions(in);
    EXPECT_EQ(r.Step, TCertificateStep::ConfirmVariant);
    EXPECT_EQ(r.Text, "Der Energieausweis wird für die Variante \"Dämmung\" erstellt.");
    // With 16 as the second argument the same input gets past the variant question and reaches the
    // stored certificate.
    r = CheckCertificatePreconditions(in, 16);
    EXPECT_EQ(r.Step, TCertificateStep::ShowArchive);
    EXPECT_EQ(r.Text, "Der bereits erstellte Energieausweis ist noch gültig und wird angezeigt.");

    // The first two arguments stay the same in these calls, so the registration number alone
    // decides the mode.
    EXPECT_EQ(certificateOpenMode(true, false, "BY-2014-000000001"), TCertificateOpen::RebuildRegistered);
    EXPECT_EQ(certificateOpenMode(true, false, "noch nicht beantragt"), TCertificateOpen::Provisional);
    EXPECT_EQ(certificateOpenMode(true, false, ""), TCertificateOpen::Provisional);
    // The placeholder text is replaced by a substitute number and flagged true. A real number
    // comes back unchanged with false, even one as short as "BY-2014-1".
    EXPECT_EQ(controlXmlNumber("noch nicht beantragt"), std::make_pair(QString("BY-2014-999999999"), true));
    EXPECT_EQ(controlXmlNumber("BY-2014-1"), std::make_pair(QString("BY-2014-1"), false));
    EXPECT_EQ(registerCaption("Registrierung", true), "Registrierung (Testregistrierung!)");
}

TEST(ControlFile, DataCheckByMode)
{
    // The four figures are present here, so the refusal can come from mode 3 alone.
    EXPECT_EQ(controlXmlRefusal(3, false, 1, 1, 1, 1), "Intern: Kontroll-XML abgebrochen: falscher Modus!");
    EXPECT_EQ(controlXmlRefusal(1, false, 1, 0, 1, 1), "Intern: Kontroll-XML abgebrochen: fehlende Daten!");
    // 0.0001 is not zero but still counts as missing, so the test for data uses a threshold and
    // not a comparison with zero.
    EXPECT_EQ(controlXmlRefusal(4, true, 1, 1, 1, 0.0001), "Intern: Kontroll-XML abgebrochen: fehlende Daten!");
    EXPECT_EQ(controlXmlRefusal(4, false, 0, 0, 0, 0), ""); // consumption-based skips the data test
    EXPECT_EQ(controlXmlRefusal(2, false, 1, 1, 1, 1), "");
}

TEST(StoredCertificates, DeletingResetsAndMarksModified)
{
    wbtest::Project p;
    auto& a = *p.m.Tables().EAWArchivTabelle;
    wbtest::addRow(a, {{"Time", QDateTime(QDate(2024, 1, 1), QTime(8, 0))}, {"RegNr", "BY-1"}});
    wbtest::addRow(a, {{"Time", QDateTime(QDate(2024, 2, 1), QTime(8, 0))}, {"RegNr", "BY-2"}});
    auto& r = *p.m.Tables().ProjektTabelle;
    // The row is posted again before the call, so the Edit state found afterwards comes from the
    // deletion and not from this setup.
    r.edit();
    r.fieldByName("RegNr").setAsString("BY-2");
    r.fieldByName("EAWValid").setAsBoolean(true);
    r.post();
    // Cleared after the setup, otherwise the last expectation could pass without the deletion
    // marking anything.
    p.m.SetModified(false);
    DeleteStoredCertificates(p.m);
    EXPECT_EQ(a.recordCount(), 0);
    // The reset values are in an edit that has not been posted, and the two reads below see that
    // open edit.
    EXPECT_EQ(r.state(), wb::shell::DataSetState::Edit);
    EXPECT_EQ(r.fieldByName("RegNr").asString(), "noch nicht beantragt");
    EXPECT_FALSE(r.fieldByName("EAWValid").asBoolean());
    EXPECT_TRUE(p.m.Modified());
}
