/*
 * Hands writeSheet existing files it must refuse and checks that each refusal leaves the folder
 * exactly as it was. Helpers build a small workbook, alter it through edit and insertBefore or by
 * adding compound-file entries, or fabricate bytes that are not a workbook at all. Each Case pairs
 * such a builder with the error kind expected, plus an optional lock file or read-only mode. The
 * main test writes every case into a fresh TempDir and requires the kind, a message longer than 20
 * characters, unchanged bytes and an unchanged file listing. Two smaller tests cover a missing
 * folder and an empty existing file.
 */
#include "Edit.h"
#include "Support.h"

#include "xls/Bytes.h"
#include "xls/Workbook.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sys/stat.h>

using namespace xlstest;
namespace rt = xls::biff::rt;
using Bytes = std::vector<std::uint8_t>;

namespace {

// A 2x2 grid with a locked text at 0,0 and a number at 1,1. It builds the base workbook and is
// also the data every refused write tries to store.
xls::SheetData grid() {
    xls::SheetData d(2, 2);
    d.setText(0, 0, "Cible", true);
    d.setNumber(1, 1, 2.5);
    return d;
}

// Built from no existing bytes, with one sheet named "Cible", the name most cases target, so the
// homonym cases reach an existing sheet.
Bytes ourWorkbook() {
    return xls::buildWorkbook({}, "Cible", grid()).bytes;
}

// Adds an entry under entry 0 and rewrites the container. A stream gets 64 bytes of value 1. A
// storage gets no data of its own but a child stream "dir", so it is not empty.
Bytes withStream(const Bytes& file, std::u16string name, xls::cfb::EntryType type = xls::cfb::kStream) {
    xls::Workbook wb = xls::readWorkbook(file);
    const std::size_t id =
        xls::cfb::addEntry(wb.container, 0, name, type, type == xls::cfb::kStream ? Bytes(64, 1) : Bytes{});
    if (type == xls::cfb::kStorage)
        xls::cfb::addEntry(wb.container, id, u"dir", xls::cfb::kStream, Bytes(64, 2));
    return xls::cfb::write(wb.container);
}

// A compound file holding one stream with a BIFF BOF of the given version.
Bytes biffInContainer(const std::u16string& stream, std::uint16_t version) {
    auto c = xls::cfb::makeEmpty();
    Bytes s;
    Bytes bof;
    xls::bytes::put16(bof, version);
    xls::bytes::put16(bof, 0x0005);
    bof.resize(16, 0);
    xls::biff::appendRecord(s, rt::Bof, bof);
    xls::biff::appendRecord(s, rt::Eof, {});
    // Pads the stream to 4096 bytes, the size expectStructure asks of a stream. This way only the
    // stream name or the BOF version sets these cases apart.
    s.resize(4096, 0);
    xls::cfb::addEntry(c, 0, stream, xls::cfb::kStream, s);
    return xls::cfb::write(c);
}

Bytes randomBytes(std::size_t n, bool oleSignature) {
    // The fixed seed gives the same garbage on every run, so the expected kind stays reproducible.
    std::mt19937 gen(12345);
    Bytes b(n);
    for (auto& x : b)
        x = static_cast<std::uint8_t>(gen());
    // With the signature copied over the first eight bytes, the same garbage is expected as
    // EFichierEndommage instead of EFormatInconnu.
    if (oleSignature) {
        const std::uint8_t sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
        std::copy(sig, sig + 8, b.begin());
    }
    return b;
}

// what labels the case in traces, file builds the bytes when the case runs, and kind is the
// expected Error::kind(). readOnly chmods the workbook to 0444 before the write.
struct Case {
    const char* what;
    std::function<Bytes()> file;
    const char* kind;
    const char* lockFile = nullptr; // created beside the workbook
    bool readOnly = false;
};

} // namespace

TEST(Refusal, WorkbookLeftUntouchedAndNoTemporaryFile) {
    const Bytes base = ourWorkbook();
    // Inserts a 26-byte zeroed record of the given id before the first sheet's WINDOW2. This gives
    // the sheet "Cible" content that must stop its replacement.
    const auto objectInSheet = [&](std::uint16_t id) {
        return edit(base, [id](Parts& p) { insertBefore(p.sheets[0], rt::Window2, {id, Bytes(26, 0)}); });
    };
    const Case cases[] = {
        {"chiffré (FILEPASS)",
         [&] {
             return edit(base, [](Parts& p) {
                 // FILEPASS goes at index 1, right after the globals BOF.
                 p.globals.insert(p.globals.begin() + 1, {rt::FilePass, Bytes(54, 1)});
             });
         },
         "EClasseurChiffre"},
        {"structure protégée",
         [&] {
             return edit(base, [](Parts& p) {
                 // Sets the body of every globals PROTECT record to a 16-bit 1.
                 for (auto& r : p.globals)
                     if (r.id == rt::Protect) r.data = {1, 0};
             });
         },
         "EClasseurProtege"},
        {"macros (enregistrement)",
         [&] { return edit(base, [](Parts& p) {
                   insertBefore(p.globals, rt::Eof, {rt::ObProj, {}});
               }); },
         "EClasseurMacros"},
        {"macros (stockage VBA)", [&] { return withStream(base, u"_VBA_PROJECT_CUR", xls::cfb::kStorage); },
         "EClasseurMacros"},
        {"classeur partagé", [&] { return withStream(base, u"Revision Log"); }, "EClasseurPartage"},
        {"signature numérique",
         [&] {
             // The literal is split so that \x05 does not take the following 'D' as another hex
             // digit.
             return withStream(base, u"\x05"
                                     u"DigitalSignature");
         },
         "EClasseurSigne"},
        {"Excel 95 (Book)", [] { return biffInContainer(u"Book", 0x0500); }, "EFormatAncien"},
        {"BIFF5 dans Workbook", [] { return biffInContainer(u"Workbook", 0x0500); }, "EFormatAncien"},
        {"Excel 4 sans conteneur", [] { return Bytes{0x09, 0x04, 0x06, 0x00, 0x00, 0x00, 0x10, 0x00, 0, 0}; },
         "EFormatAncien"},
        {"document OLE sans classeur", [] { return biffInContainer(u"WordDocument", 0x0600); },
         "EFormatInconnu"},
        {"xlsx renommé", [] { return Bytes{'P', 'K', 3, 4, 20, 0, 6, 0, 8, 0, 0, 0}; }, "EFormatInconnu"},
        {"texte CSV", [] { return Bytes{'a', ';', 'b', '\n', '1', ';', '2', '\n'}; }, "EFormatInconnu"},
        {"déchets", [] { return randomBytes(3000, false); }, "EFormatInconnu"},
        {"conteneur endommagé", [] { return randomBytes(3000, true); }, "EFichierEndommage"},
        {"tronqué",
         [&] { return Bytes(base.begin(), base.begin() + static_cast<std::ptrdiff_t>(base.size() / 2)); },
         "EFichierEndommage"},
        {"feuille introuvable",
         [&] {
             // An edit with no change gives a rewritten copy of base. The offset field of its
             // first BOUNDSHEET (body bytes 0 to 3) is then pointed far past the end of the
             // stream.
             Bytes b = edit(base, [](Parts&) {});
             xls::Workbook wb = xls::readWorkbook(b);
             auto& s = wb.container.entries[wb.workbookEntry].data;
             for (std::size_t pos = 0;;) {
                 xls::biff::RecordRef r;
                 xls::biff::recordAt(s, pos, r);
                 if (r.id == rt::BoundSheet) {
                     xls::bytes::set32(s.data() + pos + 4, 0x7FFFFFF0);
                     break;
                 }
                 pos = r.end();
             }
             return xls::cfb::write(wb.container);
         },
         "EFichierEndommage"},
        {"feuille homonyme : commentaire", [] { return readBytes(fixture("foreign_gnumeric.xls")); },
         "EFeuilleNonRemplacable"},
        {"feuille homonyme : objet", [&] { return objectInSheet(rt::Obj); }, "EFeuilleNonRemplacable"},
        {"feuille homonyme : tableau croisé", [&] { return objectInSheet(rt::SxView); },
         "EFeuilleNonRemplacable"},
        {"feuille homonyme : graphique incorporé",
         [&] {
             return edit(base, [](Parts& p) {
                 // The extra BOF/EOF pair placed before WINDOW2 forms a nested substream inside
                 // the sheet.
                 Bytes bof{0x00, 0x06, 0x20, 0x00};
                 bof.resize(16, 0);
                 insertBefore(p.sheets[0], rt::Window2, {rt::Bof, bof});
                 insertBefore(p.sheets[0], rt::Window2, {rt::Eof, {}});
             });
         },
         "EFeuilleNonRemplacable"},
        {"feuille homonyme : feuille graphique",
         [&] {
             return edit(base, [](Parts& p) {
                 for (auto& r : p.globals)
                     if (r.id == rt::BoundSheet) r.data[5] = 2;
             });
         },
         "EFeuilleNonRemplacable"},
        {"ouvert dans LibreOffice", [&] { return base; }, "EFichierVerrouille", ".~lock.classeur.xls#"},
        {"ouvert dans Excel", [&] { return base; }, "EFichierVerrouille", "~$classeur.xls"},
        {"lecture seule", [&] { return base; }, "EFichierLectureSeule", nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh TempDir per case keeps lock files and read-only modes from leaking into the next
        // case.
        TempDir dir;
        const auto file = dir / "classeur.xls";
        const Bytes original = c.file();
        writeBytes(file, original);
        if (c.lockFile) writeBytes(dir / c.lockFile, {});
        if (c.readOnly) ::chmod(file.c_str(), 0444);
        // The listing is taken after the lock file is written, so the final comparison only
        // catches files that writeSheet itself left behind.
        const auto filesBefore = dir.files();
        // Only the fixture case targets "Calc". Every other case targets "Cible", the sheet base
        // holds.
        const std::string target =
            std::string(c.what).find("homonyme : commentaire") != std::string::npos ? "Calc" : "Cible";
        try {
            xls::writeSheet(file.string(), target, grid());
            ADD_FAILURE() << "accepted";
        } catch (const xls::Error& e) {
            EXPECT_EQ(e.kind(), c.kind) << e.what();
            // A message over 20 characters shows that the error explains itself beyond its kind.
            EXPECT_GT(std::string(e.what()).size(), 20u);
        }
        EXPECT_EQ(readBytes(file), original);
        EXPECT_EQ(dir.files(), filesBefore);
    }
}

// writeSheet must not create the missing "absent" folder. The temp dir stays empty afterwards.
TEST(Refusal, WritingNeedsAnExistingFolder) {
    TempDir dir;
    try {
        xls::writeSheet((dir / "absent" / "t.xls").string(), "Cible", grid());
        ADD_FAILURE() << "accepted";
    } catch (const xls::Error& e) {
        EXPECT_EQ(e.kind(), "EEcriture");
    }
    EXPECT_TRUE(dir.files().empty());
}

// A zero-byte file is taken as a new workbook rather than refused as an unknown format, so the
// write succeeds with one sheet.
TEST(Refusal, EmptyExistingFileIsANewWorkbook) {
    TempDir dir;
    const auto file = dir / "vide.xls";
    writeBytes(file, {});
    xls::writeSheet(file.string(), "Cible", grid());
    EXPECT_EQ(xls::readWorkbook(readBytes(file)).sheets.size(), 1u);
}
