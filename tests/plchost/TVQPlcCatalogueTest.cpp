// The catalogue built from dll folders: the staged one with the three real modules, and
// test folders with copies of them beside files that are not modules.
#include <atomic>
#include <thread>

#include "PlcHostTestSupport.h"
#include "TVQPlcCatalogue.h"

namespace vq::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Entry = TVQPlcCatalogue::Entry;

// Runs scans over dll folders and checks which entries come out, in which order, and what the
// lookups by manufacturer and model find. Scan serves tests that need only the list: it starts a
// scan, waits and hands back the entries, while its catalogue ends with the call. Tests of
// lookups, threads or lifetime keep a catalogue of their own and often read it without Wait,
// because reading waits for a running scan. StartScan has to come before the first read and works
// once per catalogue.
class CatalogueTest : public HostTest {
protected:
    std::vector<Entry> Scan(const std::string& installDir) {
        TVQPlcCatalogue catalogue;
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile
        // in a function that returns a vector.
        EXPECT_TRUE(catalogue.StartScan(installDir));
        catalogue.Wait();
        return catalogue.Entries();
    }
};

TEST_F(CatalogueTest, TheStagedFolderListsTheThreeModulesByFileName) {
    TVQPlcCatalogue catalogue;
    ASSERT_TRUE(catalogue.StartScan(kStage));
    // No Wait before this read: Entries itself has to hold the caller until the scan is done.
    EXPECT_THAT(catalogue.Entries(), ElementsAre(Entry{kThinkDoName, StagedModule(kThinkDoFile)},
                                                 Entry{kCtName, StagedModule(kCtFile)},
                                                 Entry{kIdecName, StagedModule(kIdecFile)}));

    // Position is the index into Entries. Ids 39/1 give the key 39 + 256 x 1 = 295 and ids 1/39
    // give 1 + 256 x 39 = 9985, while a plain sum would give 40 for both and find the wrong
    // module.
    struct {
        std::uint8_t manufacturer, model;
        Entry expected;
        std::optional<std::size_t> position;
    } const lookups[] = {
        {39, 1, {kIdecName, StagedModule(kIdecFile)}, 2},
        {34, 1, {kThinkDoName, StagedModule(kThinkDoFile)}, 0},
        {35, 1, {kCtName, StagedModule(kCtFile)}, 1},
        {31, 2, {}, std::nullopt},  // the default PLC of a new project is not installed here
        {1, 39, {}, std::nullopt},  // the key is manufacturer + 256 x model, not a sum
    };
    for (const auto& lookup : lookups) {
        // A miss gives an empty Entry here and nullopt from PositionOf. The ids are cast to int
        // below because a uint8_t would be printed as a character.
        EXPECT_EQ(catalogue.LookUpPlc(lookup.manufacturer, lookup.model), lookup.expected)
            << int(lookup.manufacturer) << "/" << int(lookup.model);
        EXPECT_EQ(catalogue.PositionOf(lookup.manufacturer, lookup.model), lookup.position);
    }
    // Scanning showed nothing.
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(CatalogueTest, AnEmptyOrMissingFolderGivesAnEmptyCatalogue) {
    TestInstall empty;
    EXPECT_THAT(Scan(empty.Path()), IsEmpty());
    TempDir nothing;
    // A missing folder is no error for the caller: Scan still expects StartScan to return true,
    // and only the empty list tells.
    EXPECT_THAT(Scan(nothing.File("no such installation")), IsEmpty());
}

TEST_F(CatalogueTest, FilesThatAreNotDriverModulesAreSkipped) {
    TestInstall install;
    install.AddStagedModule(kIdecFile);
    // The extension passes the name filter, so this file is dropped only when it is opened as a
    // module.
    WriteText(install.Dll("Readme.dll"), "not a shared object");
    install.AddModule(TestModule("EMPTY_NAME"), "EmptyName.dll");
    install.AddModule(TestModule("NO_NAME"), "NoName.dll");
    install.AddModule(StagedModule(kCtFile), "Danvik.so");  // the scan takes only *.dll
    // A folder whose name ends in .dll must be passed over without ending the scan.
    std::filesystem::create_directories(install.Dll("Folder.dll"));
    EXPECT_THAT(Scan(install.Path()), ElementsAre(Entry{kIdecName, install.Dll(kIdecFile)}));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(CatalogueTest, AModuleWithoutApplicationTypeIsListedWithoutAMessage) {
    TestInstall install;
    install.AddModule(TestModule("PARTIAL"), "Partial.dll");
    // The entry needs only a name and a path, so what this module lacks does not cost it its place
    // in the list.
    EXPECT_THAT(Scan(install.Path()), ElementsAre(Entry{"Test PARTIAL PLC", install.Dll("Partial.dll")}));
    EXPECT_THAT(host_.Boxes(), IsEmpty());
}

TEST_F(CatalogueTest, TwoModulesWithTheSameIdsAreBothListedAndTheLaterOneIsFound) {
    TestInstall install;
    install.AddModule(StagedModule(kIdecFile), "IdecA.dll");
    install.AddModule(StagedModule(kIdecFile), "IdecB.dll");
    install.AddStagedModule(kCtFile);
    TVQPlcCatalogue catalogue;
    ASSERT_TRUE(catalogue.StartScan(install.Path()));
    EXPECT_THAT(catalogue.Entries(), ElementsAre(Entry{kIdecName, install.Dll("IdecA.dll")},
                                                 Entry{kIdecName, install.Dll("IdecB.dll")},
                                                 Entry{kCtName, install.Dll(kCtFile)}));
    // Both entries have the key 295 and the later one wins, so the position below is 1 and not 0.
    EXPECT_EQ(catalogue.LookUpPlc(39, 1), (Entry{kIdecName, install.Dll("IdecB.dll")}));
    EXPECT_EQ(catalogue.PositionOf(39, 1), 1u);

    // Asked of the folder itself, the first module with the ids answers.
    EXPECT_EQ(TVQPlcCatalogue::FindDriverModule(install.Path(), 39, 1),
              (Entry{kIdecName, install.Dll("IdecA.dll")}));
    EXPECT_EQ(TVQPlcCatalogue::FindDriverModule(install.Path(), 35, 1),
              (Entry{kCtName, install.Dll(kCtFile)}));
    // No module with these ids was added to this installation, so the answer is an empty Entry.
    EXPECT_EQ(TVQPlcCatalogue::FindDriverModule(install.Path(), 34, 1), Entry{});
}

TEST_F(CatalogueTest, OneScanPerCatalogueAndNoneAfterItWasRead) {
    TVQPlcCatalogue scanned;
    EXPECT_TRUE(scanned.StartScan(kStage));
    // Refused whether or not the first scan is still running, and the three entries below show
    // that it added nothing twice.
    EXPECT_FALSE(scanned.StartScan(kStage));
    scanned.Wait();
    scanned.Wait();  // returns at once
    EXPECT_EQ(scanned.Entries().size(), 3u);

    // A catalogue read before any scan stays empty: a scan must never write under a reader.
    TVQPlcCatalogue read;
    EXPECT_THAT(read.Entries(), IsEmpty());
    EXPECT_FALSE(read.StartScan(kStage));
    EXPECT_THAT(read.Entries(), IsEmpty());
}

TEST_F(CatalogueTest, ReadersOnSeveralThreadsAllSeeTheFinishedCatalogue) {
    TVQPlcCatalogue catalogue;
    std::atomic<int> complete{0};
    std::vector<std::thread> readers;
    ASSERT_TRUE(catalogue.StartScan(kStage));
    // The readers start while the scan may still be running. Even ones read the list, odd ones use
    // the two lookups, so each way of reading has to wait by itself.
    for (int i = 0; i < 6; ++i) {
        // The index is captured by value because the loop goes on changing its own while the
        // thread runs.
        readers.emplace_back([&catalogue, &complete, i] {
            bool ok = false;
            if (i % 2 == 0) {
                ok = catalogue.Entries().size() == 3;
            } else {
                ok = catalogue.LookUpPlc(39, 1).name == kIdecName && catalogue.PositionOf(35, 1) == 1u;
            }
            if (ok) ++complete;
        });
    }
    // Joined before the count is read and before the catalogue, which the threads hold by
    // reference, goes out of scope.
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(complete.load(), 6);
}

TEST_F(CatalogueTest, DestroyingTheCatalogueWaitsForItsScan) {
    // Nothing is read: the destructor alone must keep the scan from writing into freed memory.
    for (int i = 0; i < 3; ++i) {
        TVQPlcCatalogue catalogue;
        // The catalogue ends with each pass of the loop, most likely in the middle of its scan.
        ASSERT_TRUE(catalogue.StartScan(kStage));
    }
}

TEST_F(CatalogueTest, TheApplicationCatalogueScansTheInstallationFolderWhenNobodyStartedIt) {
    // The folder has to be set before the application catalogue is first read, since that read
    // starts its only scan.
    const ScopedInstallDir install(kStage);
    TVQPlcCatalogue& catalogue = TVQPlcCatalogue::Application();
    EXPECT_EQ(&catalogue, &TVQPlcCatalogue::Application());
    EXPECT_EQ(catalogue.LookUpPlc(34, 1), (Entry{kThinkDoName, StagedModule(kThinkDoFile)}));
    EXPECT_EQ(catalogue.Entries().size(), 3u);
}

}  // namespace
}  // namespace vq::test
