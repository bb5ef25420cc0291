// Saving onto files that other programs share: changes made meanwhile, hard
// links, access lists and attributes, links to files not yet there, long
// names, targets that are no regular file, and the temporary files a killed
// save leaves behind.
#include "model/write/SafeFile.h"
#include "model/uTools.h"
#include "model/write/SaveLandscape.h"
#include "model/write/SaveNames.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/acl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

const std::string kFile = "<Landscape>\n <Routers>\n  <Router uuid=\"r1\" name=\"R1\"/>\n </Routers>\n"
                          " <Workspaces>\n  <Workspace uuid=\"w\" name=\"Local\"><Node name=\"Prod\">"
                          "<Item uuid=\"i1\"/><Item uuid=\"i2\"/><Item uuid=\"i3\" serviceid=\"s\"/></Node>"
                          "</Workspace>\n </Workspaces>\n</Landscape>\n";

class SafeFileTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        FFolder = std::filesystem::temp_directory_path() / ("safe-file-test-" + std::to_string(::getpid()));
        std::filesystem::create_directories(FFolder);
        FFile = (FFolder / "SAPUILandscape.xml").string();
        std::ofstream(FFile, std::ios::binary) << kFile;
    }
    void TearDown() override { std::filesystem::remove_all(FFolder); }

    // The landscape of kFile with its router renamed.
    static tyLandscape Edited()
    {
        tyLandscape lLandscape = LoadLandscapeFromBuffer(kFile);
        lLandscape.Routers[0].Name = "R2";
        return lLandscape;
    }

    std::size_t FilesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(FFolder), {}));
    }

    std::filesystem::path FFolder;
    std::string FFile;
};

// Another program wrote the file after it was read, also with the same size
// and time: nothing is written, not even the backup, and no temporary file
// stays.
TEST_F(SafeFileTest, FileChangedByAnotherProgramIsNotOverwritten)
{
    const tyFileAsRead lAsRead{StampOf(FFile), kFile};
    const struct {
        const char* name;
        std::string other;
        bool sameTime;
    } lCases[] = {
        {"longer", kFile + "<!-- theirs -->", false},
        {"same size and time", std::string(kFile).replace(kFile.find("R1"), 2, "R9"), true},
    };
    for (const auto& lCase : lCases) {
        std::ofstream(FFile, std::ios::binary | std::ios::trunc) << lCase.other;
        if (lCase.sameTime) {
            const timespec lTimes[2] = {
                {0, UTIME_OMIT},
                {lAsRead.stamp.modifiedNs / 1000000000, lAsRead.stamp.modifiedNs % 1000000000}};
            ASSERT_EQ(::utimensat(AT_FDCWD, FFile.c_str(), lTimes, 0), 0);
        }
        try {
            SaveLandscapeFile(FFile, kFile, Edited(), tyBackup::Keep, nullptr, nullptr, &lAsRead);
            ADD_FAILURE() << lCase.name << ": saved";
        } catch (const EInOutError& lError) {
            EXPECT_EQ(std::string(lError.what()),
                      FFile + " was changed by another program while saving; nothing was written");
        }
        EXPECT_EQ(ReadWholeFile(FFile), lCase.other) << lCase.name;
        EXPECT_EQ(FilesInFolder(), 1u) << lCase.name;
    }
    // Unchanged, it is saved.
    std::ofstream(FFile, std::ios::binary | std::ios::trunc) << kFile;
    const tyFileAsRead lNow{StampOf(FFile), kFile};
    SaveLandscapeFile(FFile, kFile, Edited(), tyBackup::Keep, nullptr, nullptr, &lNow);
    EXPECT_EQ(LoadLandscape(FFile).Routers[0].Name, "R2");
}

// Every name of a hard-linked file sees the new content; the old one is in
// the backup. A backup made only for such files is made only for them.
TEST_F(SafeFileTest, HardLinksKeepSharingTheFile)
{
    const std::string lOther = (FFolder / "other-name.xml").string();
    std::filesystem::create_hard_link(FFile, lOther);
    tySaveNotes lNotes;
    SaveLandscapeFile(FFile, kFile, Edited(), tyBackup::ForInPlace, nullptr, nullptr, nullptr, &lNotes);
    EXPECT_EQ(LoadLandscape(lOther).Routers[0].Name, "R2");
    EXPECT_EQ(std::filesystem::hard_link_count(FFile), 2u);
    EXPECT_EQ(lNotes.backup, FFile + ".bak");
    EXPECT_EQ(ReadWholeFile(FFile + ".bak"), kFile);

    std::filesystem::remove(lOther);
    std::filesystem::remove(FFile + ".bak");
    SaveLandscapeFile(FFile, kFile, Edited(), tyBackup::ForInPlace);
    EXPECT_FALSE(std::filesystem::exists(FFile + ".bak"));
}

// The access list (and with it the group's bits) and the extended attributes
// carry over to the saved file and its backup.
TEST_F(SafeFileTest, AccessListAndAttributesAreKept)
{
    acl_t lList = ::acl_from_text("u::rw-,g::r--,o::---,u:65534:rw-,m::rw-");
    ASSERT_NE(lList, nullptr);
    const int lSet = ::acl_set_file(FFile.c_str(), ACL_TYPE_ACCESS, lList);
    ::acl_free(lList);
    if (lSet != 0 || ::setxattr(FFile.c_str(), "user.note", "kept", 4, 0) != 0)
        GTEST_SKIP() << "the temporary folder's file system has no access lists or user attributes";
    struct stat lBefore {};
    ASSERT_EQ(::stat(FFile.c_str(), &lBefore), 0);
    tySaveNotes lNotes;
    SaveLandscapeFile(FFile, kFile, Edited(), tyBackup::Keep, nullptr, nullptr, nullptr, &lNotes);
    EXPECT_TRUE(lNotes.notKept.empty());
    for (const std::string& lFile : {FFile, FFile + ".bak"}) {
        acl_t lRead = ::acl_get_file(lFile.c_str(), ACL_TYPE_ACCESS);
        char* lText = ::acl_to_any_text(lRead, nullptr, ',', 0);
        EXPECT_STREQ(lText, "user::rw-,user:nobody:rw-,group::r--,mask::rw-,other::---") << lFile;
        ::acl_free(lText);
        ::acl_free(lRead);
        struct stat lAfter {};
        ASSERT_EQ(::stat(lFile.c_str(), &lAfter), 0);
        EXPECT_EQ(lAfter.st_mode & 0777, lBefore.st_mode & 0777) << lFile;
        char lValue[8] = {};
        EXPECT_EQ(::getxattr(lFile.c_str(), "user.note", lValue, sizeof lValue), 4) << lFile;
        EXPECT_STREQ(lValue, "kept") << lFile;
    }
}

// A link whose file is not there yet gets that file; into a missing folder
// it is refused.
TEST_F(SafeFileTest, LinkToAMissingFileCreatesIt)
{
    const std::string lLink = (FFolder / "link.xml").string();
    std::filesystem::create_symlink("new.xml", lLink);
    SaveLandscapeFile(lLink, "", Edited(), tyBackup::Keep);
    EXPECT_TRUE(std::filesystem::is_symlink(lLink));
    EXPECT_EQ(LoadLandscape((FFolder / "new.xml").string()).Routers[0].Name, "R2");

    const std::string lNowhere = (FFolder / "nowhere.xml").string();
    std::filesystem::create_symlink(FFolder / "missing" / "new.xml", lNowhere);
    EXPECT_THROW(SaveLandscapeFile(lNowhere, "", Edited(), tyBackup::Keep), EInOutError);
    EXPECT_TRUE(std::filesystem::is_symlink(lNowhere));
    EXPECT_FALSE(std::filesystem::exists(FFolder / "missing"));
}

TEST_F(SafeFileTest, OnlyRegularFilesAreTargets)
{
    const std::string lFifo = (FFolder / "fifo").string();
    ASSERT_EQ(::mkfifo(lFifo.c_str(), 0600), 0);
    for (const std::string& lTarget : {lFifo, std::string("/dev/null")}) {
        try {
            SaveLandscapeFile(lTarget, kFile, Edited(), tyBackup::Keep);
            ADD_FAILURE() << lTarget << ": saved";
        } catch (const EInOutError& lError) {
            EXPECT_NE(std::string(lError.what()).find("not a regular file"), std::string::npos)
                << lError.what();
        }
    }
}

// Names of 252 to 255 bytes leave no room for ".bak": the backup's name is
// shortened, and the save says which it is.
TEST_F(SafeFileTest, LongestNamesGetAShortenedBackup)
{
    for (std::size_t lLength = 251; lLength <= 255; ++lLength) {
        const std::string lLong = (FFolder / (std::string(lLength - 4, 'L') + ".xml")).string();
        std::ofstream(lLong, std::ios::binary) << kFile;
        tySaveNotes lNotes;
        SaveLandscapeFile(lLong, kFile, Edited(), tyBackup::Keep, nullptr, nullptr, nullptr, &lNotes);
        EXPECT_EQ(LoadLandscape(lLong).Routers[0].Name, "R2") << lLength;
        EXPECT_EQ(ReadWholeFile(lNotes.backup), kFile) << lLength;
        EXPECT_LE(std::filesystem::path(lNotes.backup).filename().string().size(), 255u) << lLength;
        if (lLength <= 251) {
            EXPECT_EQ(lNotes.backup, lLong + ".bak");
        }
    }
}

// Temporary files of saves whose process is gone are removed by the next
// save of the same file; those of a running process stay.
TEST_F(SafeFileTest, StaleTemporaryFilesAreRemoved)
{
    const pid_t lChild = ::fork();
    if (lChild == 0)
        ::_exit(0);
    ASSERT_GT(lChild, 0);
    ASSERT_EQ(::waitpid(lChild, nullptr, 0), lChild);
    const std::string lDead = std::to_string(lChild);
    const std::string lLive = std::to_string(::getppid());
    const std::filesystem::path lStale[] = {FFolder / (".SAPUILandscape.xml.saving-" + lDead),
                                            FFolder / (".SAPUILandscape.xml.bak.saving-" + lDead)};
    const std::filesystem::path lKept[] = {FFolder / (".SAPUILandscape.xml.saving-" + lLive),
                                           FFolder / (".SAPUILandscape.xml.saving-x" + lDead),
                                           FFolder / (".other.xml.saving-" + lDead)};
    for (const auto& lPath : lStale)
        std::ofstream(lPath) << "partial";
    for (const auto& lPath : lKept)
        std::ofstream(lPath) << "partial";
    SaveLandscapeFile(FFile, kFile, Edited(), tyBackup::None);
    for (const auto& lPath : lStale)
        EXPECT_FALSE(std::filesystem::exists(lPath)) << lPath;
    for (const auto& lPath : lKept)
        EXPECT_TRUE(std::filesystem::exists(lPath)) << lPath;
    EXPECT_EQ(TemporaryName(FFile),
              (FFolder / (".SAPUILandscape.xml.saving-" + std::to_string(::getpid()))).string());
}

// A refusal of the read-back check inside a workspace tree names the folder,
// the entry and the field.
TEST(ReadBack, WorkspaceRefusalsNameTheEntryAndField)
{
    tyLandscape lExpected = LoadLandscapeFromBuffer(kFile);
    tyItem& lEntry = lExpected.Workspaces[0].Node[0].Item[2];
    lEntry.TimeStamp = 1.5;
    lEntry.hasTimeStamp = true;
    try {
        ProveRoundTrip(kFile, lExpected);
        ADD_FAILURE() << "proved";
    } catch (const ESaveError& lError) {
        EXPECT_NE(std::string(lError.what())
                      .find("workspace 1 (\"Local\"), folder \"Prod\", entry 3, field TimeStamp."),
                  std::string::npos)
            << lError.what();
    }
}

} // namespace
