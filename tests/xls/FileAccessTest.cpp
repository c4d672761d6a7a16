/*
 * Tests how the workbook writer and the study writer replace files on disk. Targets that are
 * read-only, hard-linked, owned by another user or unusable are refused with French messages that
 * name the file. Successful replacements keep the file's mode, owner and symbolic links. Tests
 * that need another user's rights fork a child that becomes user 65534 and reports back through a
 * pipe, and they are skipped unless run as root. Each refusal is also checked to leave the file's
 * bytes and the folder's list of files as they were.
 */
#include "Edit.h"
#include "Support.h"

#include "ui/AtomicFile.h"
#include "xls/Workbook.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace xlstest;
namespace rt = xls::biff::rt;
using Bytes = std::vector<std::uint8_t>;

namespace {

// The sheet that every test writes: one text cell and one number cell.
xls::SheetData grid() {
    xls::SheetData d(1, 2);
    d.setText(0, 0, "Cible");
    d.setNumber(0, 1, 2.5);
    return d;
}

struct Outcome {
    bool written = false;
    std::string kind;
    std::string message;
};

// Only xls::Error is turned into a refusal; any other exception leaves attempt.
Outcome attempt(const std::function<void()>& write) {
    try {
        write();
        return {true, {}, {}};
    } catch (const xls::Error& e) {
        return {false, e.kind(), e.what()};
    }
}

// Used as both the user id and the group id by asNobody and chown.
constexpr uid_t kNobody = 65534;

// Runs the write as the unprivileged user "nobody" in a child process: the rights of another user
// cannot be tried from root otherwise.
Outcome asNobody(const std::function<void()>& write) {
    int fds[2];
    // A failed pipe comes back as a refusal of kind "pipe".
    if (::pipe(fds) != 0) return {false, "pipe", {}};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(fds[0]);
        std::string out = "!";
        // The group is changed first, because after setuid the process no longer has the right to
        // change its group.
        if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            const Outcome o = attempt(write);
            // The reply is one flag byte, the kind, a newline, then the message; the message may
            // itself hold newlines, since the parent splits only at the first one.
            out = (o.written ? "1" : "0") + o.kind + "\n" + o.message;
        }
        (void)!::write(fds[1], out.data(), out.size());
        ::_exit(0);
    }
    ::close(fds[1]);
    std::string in;
    char buf[512];
    // Reads until the child closes its end of the pipe by exiting.
    for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;)
        in.append(buf, static_cast<std::size_t>(n));
    ::close(fds[0]);
    ::waitpid(pid, nullptr, 0);
    // "!" means the child could not drop root, and an empty reply means it wrote nothing; both
    // become kind "setuid", which the tests assert against.
    if (in.empty() || in[0] == '!') return {false, "setuid", {}};
    const std::size_t nl = in.find('\n');
    return {in[0] == '1', in.substr(1, nl - 1), in.substr(nl + 1)};
}

// The system's own English reasons must never reach the user.
void expectFrench(const std::string& message) {
    // strerror gives the system's text for each errno in the current locale, so finding any of
    // them in a message fails the test.
    for (const int e : {EACCES, EPERM, ENOSPC, EROFS, ENOTDIR, ELOOP, ENOENT, EISDIR})
        EXPECT_EQ(message.find(std::strerror(e)), std::string::npos) << message;
}

} // namespace

TEST(FileAccess, AnotherUsersFileInASharedFolderIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to own the file and to become another user";
    TempDir dir;
    ::chmod(dir.path().c_str(), 0777); // a shared writable folder
    // The folder is open to all, so nobody may create a temporary file beside the root-owned 0644
    // file but may not write the file itself.
    const auto file = dir / "classeur.xls";
    const Bytes original = xls::buildWorkbook({}, "Autre", grid()).bytes;
    writeBytes(file, original);
    ::chmod(file.c_str(), 0644);

    // The write runs in the child as nobody, and only its outcome comes back.
    const Outcome o = asNobody([&] { xls::writeSheet(file.string(), "Cible", grid()); });
    // A failed drop to nobody must fail the test rather than pass as a refusal.
    ASSERT_NE(o.kind, "setuid");
    EXPECT_FALSE(o.written);
    EXPECT_EQ(o.kind, "EFichierLectureSeule") << o.message;
    EXPECT_NE(o.message.find("classeur.xls"), std::string::npos) << o.message;
    // After the refusal, the bytes, the root owner and the one-file folder listing must all be as
    // before, so no temporary file may stay behind.
    EXPECT_EQ(readBytes(file), original);
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, 0u);
    EXPECT_EQ(dir.files(), std::vector<std::string>{"classeur.xls"});
}

TEST(FileAccess, AReplacedFileKeepsItsModeAndOwner) {
    TempDir dir;
    const auto file = dir / "classeur.xls";
    writeBytes(file, xls::buildWorkbook({}, "Autre", grid()).bytes);
    ::chmod(file.c_str(), 0640);
    if (::geteuid() == 0) {
        // As root the file is handed to nobody, so keeping the owner means more than keeping
        // root's own id.
        ASSERT_EQ(::chown(file.c_str(), kNobody, kNobody), 0);
    }
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);

    xls::writeSheet(file.string(), "Cible", grid());
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    // A new inode shows the file was replaced rather than rewritten in place, yet its mode, owner
    // and group must still match the old file.
    EXPECT_NE(after.st_ino, before.st_ino) << "written through a new file";
    EXPECT_EQ(after.st_mode & 07777, 0640u);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // The old sheet "Autre" plus the written "Cible".
    EXPECT_EQ(xls::readWorkbook(readBytes(file)).sheets.size(), 2u);
}

TEST(FileAccess, ALinkIsWrittenThroughEvenToAFileNotYetCreated) {
    struct Case {
        const char* what;
        bool targetExists;
        bool relative;
    };
    const Case cases[] = {
        {"existing target", true, false},
        {"target not yet created", false, false},
        {"relative link, target not yet created", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        fs::create_directory(dir / "data");
        const auto target = dir / "data" / "tables.xls";
        if (c.targetExists) writeBytes(target, xls::buildWorkbook({}, "Autre", grid()).bytes);
        const auto link = dir / "lien.xls";
        // The relative link is resolved from the link's own folder, so it must reach
        // data/tables.xls.
        fs::create_symlink(c.relative ? fs::path("data/tables.xls") : target, link);

        xls::writeSheet(link.string(), "Cible", grid());
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link is kept";
        // A missing target is created through the link and holds only the one written sheet.
        EXPECT_EQ(xls::readWorkbook(readBytes(target)).sheets.size(), c.targetExists ? 2u : 1u);
    }
}

TEST(FileAccess, EveryRefusalIsOneFrenchSentenceAboutThisFile) {
    struct Case {
        const char* what;
        std::function<std::string(const TempDir&)> prepare; // gives the path to write
        bool asOtherUser;
        std::string says;  // a part of the message
        bool noFileBefore; // then the message never speaks of an existing file left unchanged
    };
    const Case cases[] = {
        {"path ending in a slash", [](const TempDir& d) { return (d / "sub").string() + "/"; }, false,
         "désigne un dossier", true},
        {"a file used as a folder",
         [](const TempDir& d) {
             writeBytes(d / "notes.txt", {'x'});
             return (d / "notes.txt" / "t.xls").string();
         },
         false, "n'est pas un dossier", true},
        {"a loop of links",
         [](const TempDir& d) {
             fs::create_symlink(d / "b.xls", d / "a.xls");
             fs::create_symlink(d / "a.xls", d / "b.xls");
             return (d / "a.xls").string();
         },
         false, "liens symboliques", true},
        {"a folder the user may not write",
         [](const TempDir& d) {
             fs::create_directory(d / "ro");
             ::chmod((d / "ro").c_str(), 0755);
             return (d / "ro" / "t.xls").string();
         },
         true, "pas le droit d'écrire", true},
        {"an .ods renamed .xls",
         [](const TempDir& d) {
             std::string zip = "PK\x03\x04";
             // The .ods content is a ZIP local header signature, 26 zeroed header bytes, then the
             // mimetype entry's name and its value.
             zip += std::string(26, '\0') + "mimetypeapplication/vnd.oasis.opendocument.spreadsheet";
             writeBytes(d / "calc.xls", Bytes(zip.begin(), zip.end()));
             return (d / "calc.xls").string();
         },
         false, ".ods", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without root, only the cases that need another user are skipped, and the others still
        // run.
        if (c.asOtherUser && ::geteuid() != 0) continue;
        // Mode 0755 stops nobody from writing in this folder, so the "ro" case fails on rights.
        TempDir dir;
        ::chmod(dir.path().c_str(), 0755);
        const std::string path = c.prepare(dir);
        // Taken before the write, so the test can show that the refusal creates or removes
        // nothing.
        const auto filesBefore = dir.files();
        const auto write = [&] { xls::writeSheet(path, "Cible", grid()); };
        const Outcome o = c.asOtherUser ? asNobody(write) : attempt(write);
        ASSERT_FALSE(o.written);
        EXPECT_NE(o.message.find(c.says), std::string::npos) << o.message;
        expectFrench(o.message);
        // An empty pair of guillemets would mean the message quoted an empty file name.
        EXPECT_EQ(o.message.find("«  »"), std::string::npos) << o.message;
        if (c.noFileBefore) {
            // Where no file existed before, the message must not speak of an existing file.
            EXPECT_EQ(o.message.find("existant"), std::string::npos) << o.message;
        }
        EXPECT_EQ(dir.files(), filesBefore);
    }
}

TEST(FileAccess, ASheetWhoseFeaturesWouldBeLostIsRefusedByName) {
    const Bytes base = xls::buildWorkbook({}, "Cible", grid()).bytes;
    struct Case {
        const char* what;
        std::vector<xls::biff::Record> added; // before the sheet's WINDOW2
        std::string named;                    // in the message
    };
    const Case cases[] = {
        {"protection", {{rt::Protect, {1, 0}}}, "protection de feuille"},
        {"protection by password", {{rt::Password, {0x34, 0x12}}}, "protection de feuille"},
        {"conditional format",
         {{0x01B0, Bytes(26, 0)}, {0x01B1, Bytes(12, 0)}},
         "mises en forme conditionnelles"},
        {"data validation", {{0x01B2, Bytes(18, 0)}, {0x01BE, Bytes(30, 0)}}, "validations de données"},
        {"autofilter with its drop-down buttons",
         {{0x009D, {1, 0}}, {0x009E, Bytes(24, 0)}, {rt::Obj, Bytes(26, 0)}},
         "filtre automatique"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each feature's records go into the first sheet just before its WINDOW2, and the file is
        // rebuilt with its offsets recomputed.
        const Bytes file = edit(base, [&](Parts& p) {
            for (const auto& r : c.added)
                insertBefore(p.sheets[0], rt::Window2, r);
        });
        // No path is involved here: the refusal comes from building the workbook itself.
        const Outcome o = attempt([&] { xls::buildWorkbook(file, "Cible", grid()); });
        ASSERT_FALSE(o.written);
        EXPECT_EQ(o.kind, "EFeuilleNonRemplacable");
        EXPECT_NE(o.message.find(c.named), std::string::npos) << o.message;
        if (std::string(c.what).find("autofilter") != std::string::npos) {
            // The autofilter's Obj record must not be reported under "graphiques".
            EXPECT_EQ(o.message.find("graphiques"), std::string::npos) << o.message;
        }
    }
    // a plain protection our own sheet carries over is no loss
    xls::SheetData protectedGrid = grid();
    protectedGrid.protectSheet = true;
    const Bytes ours = xls::buildWorkbook({}, "Cible", protectedGrid).bytes;
    // A protection written by buildWorkbook itself is accepted when the same sheet is replaced.
    EXPECT_NO_THROW(xls::buildWorkbook(ours, "Cible", protectedGrid));
}

TEST(FileAccess, ANewFileThatCannotBeWrittenIsNotCalledExisting) {
    TempDir dir;
    // Because the folder is absent, the write fails with no file at the path at all.
    const Outcome o = attempt([&] { xls::writeSheet((dir / "absent" / "t.xls").string(), "Cible", grid()); });
    ASSERT_FALSE(o.written);
    EXPECT_EQ(o.message.find("existant"), std::string::npos) << o.message;
    EXPECT_NE(o.message.find("Aucun fichier"), std::string::npos) << o.message;
}

namespace {

// The two writers of the program over the one rule: a study (any small file) and a workbook.
struct Writer {
    const char* what;
    std::function<void(const std::string& path)> write;
};

// Every SafeWrite test runs through both writers, so each file rule is checked for both.
const Writer kWriters[] = {
    {"study", [](const std::string& path) { ui::replaceFile(path, "{\"etude\": 1}\n", "l'étude"); }},
    {"workbook", [](const std::string& path) { xls::writeSheet(path, "Cible", grid()); }},
};

// A refusal of either writer, as one outcome.
Outcome attemptEither(const std::function<void()>& write) {
    try {
        write();
        return {true, {}, {}};
    } catch (const xls::Error& e) {
        return {false, e.kind(), e.what()};
    } catch (const ui::FileWriteError& e) {
        // FileWriteError becomes kind "FileWriteError", so both writers give the same kind of
        // Outcome.
        return {false, "FileWriteError", e.what()};
    }
}

Bytes someWorkbook() {
    return xls::buildWorkbook({}, "Autre", grid()).bytes;
}

} // namespace

TEST(SafeWrite, AFileWithoutWriteBitsIsNeverReplacedRootIncluded) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.what);
        TempDir dir;
        const auto file = dir / "garde";
        const Bytes original = someWorkbook();
        writeBytes(file, original);
        ::chmod(file.c_str(), 0444);
        // Mode 0444 has no write bit and must be refused even when run as root, although root
        // could write the file anyway.
        const Outcome o = attemptEither([&] { w.write(file.string()); });
        EXPECT_FALSE(o.written);
        EXPECT_NE(o.message.find("lecture seule"), std::string::npos) << o.message;
        EXPECT_NE(o.message.find("n'a pas été modifié"), std::string::npos) << o.message;
        EXPECT_EQ(readBytes(file), original);
        // No temporary file may remain beside the protected file.
        EXPECT_EQ(dir.files(), std::vector<std::string>{"garde"});
    }
}

TEST(SafeWrite, AFileWithASecondNameIsRefusedAndBothNamesKeepItsContents) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.what);
        TempDir dir;
        const auto file = dir / "etude";
        const Bytes original = someWorkbook();
        writeBytes(file, original);
        // A hard link gives the same inode a second name; replacing the file through a new one
        // would split the two names apart.
        ASSERT_EQ(::link(file.c_str(), (dir / "copie").c_str()), 0);
        const Outcome o = attemptEither([&] { w.write(file.string()); });
        EXPECT_FALSE(o.written);
        EXPECT_NE(o.message.find("liens physiques"), std::string::npos) << o.message;
        EXPECT_EQ(readBytes(file), original);
        EXPECT_EQ(readBytes(dir / "copie"), original);
        struct stat a {}, b {};
        ASSERT_EQ(::stat(file.c_str(), &a), 0);
        ASSERT_EQ(::stat((dir / "copie").c_str(), &b), 0);
        // The same inode after the refusal shows that neither name was replaced.
        EXPECT_EQ(a.st_ino, b.st_ino) << "still one file under two names";
    }
}

TEST(SafeWrite, AnotherUsersWritableFileInASharedFolderKeepsItsOwnerOrIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to own the file and to become another user";
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.what);
        TempDir dir;
        ::chmod(dir.path().c_str(), 0777); // a shared writable folder
        const auto file = dir / "commun";
        const Bytes original = someWorkbook();
        writeBytes(file, original);
        ::chmod(file.c_str(), 0666);

        // attempt inside asNobody catches only xls::Error, so a FileWriteError is rethrown as one
        // that carries its message.
        const Outcome o = asNobody([&] {
            try {
                w.write(file.string());
            } catch (const ui::FileWriteError& e) {
                throw xls::Error("FileWriteError", e.what());
            }
        });
        ASSERT_NE(o.kind, "setuid");
        EXPECT_FALSE(o.written);
        EXPECT_NE(o.message.find("propriétaire"), std::string::npos) << o.message;
        EXPECT_EQ(readBytes(file), original);
        struct stat st {};
        ASSERT_EQ(::stat(file.c_str(), &st), 0);
        // Owner and group stay root: nobody may write to the 0666 file but must not become its
        // owner by replacing it.
        EXPECT_EQ(st.st_uid, 0u);
        EXPECT_EQ(st.st_gid, 0u);
        EXPECT_EQ(dir.files(), std::vector<std::string>{"commun"}) << "no temporary file left";
    }
}

TEST(SafeWrite, TemporaryFilesAKilledSaveLeftAreRemovedAfterADay) {
    struct Left {
        std::string name;
        int hoursOld;
        bool removed;
    };
    // Only names of the form .<name>.orvanel-<eight hex digits>.tmp that are 25 or 30 hours old
    // are removed; a 2-hour-old one is kept.
    const Left left[] = {
        {".etude.orv.orvanel-0a1b2c3d.tmp", 30, true},
        {".classeur.xls.orvanel-deadbeef.tmp", 25, true},
        {".etude.orv.orvanel-0a1b2c3e.tmp", 2, false}, // perhaps a save under way in another window
        {".etude.orv.orvanel-zzzzzzzz.tmp", 30, false}, // not a name of ours
        {".etude.orv.12345678.tmp", 30, false},
        {"notes.tmp", 30, false},
    };
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.what);
        TempDir dir;
        for (const Left& l : left) {
            writeBytes(dir / l.name, {'x'});
            // Backdates each file's modification time by its age in hours.
            fs::last_write_time(dir / l.name, fs::file_time_type::clock::now() - std::chrono::hours(l.hoursOld));
        }
        w.write((dir / "cible").string());
        for (const Left& l : left)
            EXPECT_EQ(fs::exists(dir / l.name), !l.removed) << l.name;
        EXPECT_TRUE(fs::exists(dir / "cible"));
        // what a save names its own temporary file is what the clean-up recognises
        for (const auto& e : fs::directory_iterator(dir.path())) {
            const std::string name = e.path().filename().string();
            // Any leftover name starting with ".cible" would be this save's own temporary file.
            if (name.rfind(".cible", 0) == 0) ADD_FAILURE() << "left: " << name;
        }
    }
    EXPECT_TRUE(ui::isOurTemporary(".x.orvanel-0123abcd.tmp"));
    // A name needs something before ".orvanel-" to count as ours.
    EXPECT_FALSE(ui::isOurTemporary(".orvanel-0123abcd.tmp"));
}
