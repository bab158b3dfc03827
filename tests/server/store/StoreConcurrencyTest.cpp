// Many request threads on both backends while imports replace the data: every read sees one
// whole data set, the old or the new, never a mixture and never a gap.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <thread>

#include "SampleData.h"
#include "StoreBackends.h"

namespace server {
namespace {

template <typename Backend>
class StoreConcurrencyTest : public BackendTest<Backend> {
protected:
    void SetUp() override {
        BackendTest<Backend>::SetUp();
        if (this->HasFatalFailure()) return;
        this->store->Migrate();
        this->store->Import(Generation(0));
    }
};
TYPED_TEST_SUITE(StoreConcurrencyTest, Backends, BackendNames);

// The generation a read belongs to, from the tag in a text ("… gen 7"), or -1.
int GenerationOf(const std::string& text) {
    std::size_t at = text.rfind("gen ");
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + 4));
}

// One round of the reads a request makes; returns what was wrong, or "".
std::string ReadOnce(Store& store) {
    std::optional<ProjectRecord> project = store.FindProject(1042, "Google");
    if (!project) return "project 1042 missing";
    int g = GenerationOf(project->name);
    std::size_t placements = store.Placements(1042, "Google").size();
    if (placements < 1 || placements > 3) return "placements: " + std::to_string(placements);

    // Several statements in one call: one generation throughout, and all of it.
    std::vector<PromoTextRecord> texts = store.PromoTexts({2001, 2002});
    if (texts.empty()) return "no promo texts";
    int textGeneration = GenerationOf(texts.front().message);
    std::size_t expected = 2 * static_cast<std::size_t>(textGeneration % 3 + 1);
    if (texts.size() != expected) {
        return "gen " + std::to_string(textGeneration) +
               " promo texts: " + std::to_string(texts.size()) + " of " + std::to_string(expected);
    }
    for (const PromoTextRecord& text : texts) {
        if (GenerationOf(text.message) != textGeneration) return "promo texts of two generations";
    }
    std::vector<CreativeListing> creatives = store.Creatives({2001, 2002}, "Google");
    if (creatives.empty()) return "no creatives";
    int creativeGeneration = GenerationOf(creatives.front().name);
    for (const CreativeListing& listing : creatives) {
        if (GenerationOf(listing.name) != creativeGeneration) return "creatives of two generations";
        if (listing.downloadLink.empty()) return "a creative without its store link";
    }
    return g < 0 ? "project name without a generation" : "";
}

TYPED_TEST(StoreConcurrencyTest, ReadersDuringImportsSeeOneWholeDataSet) {
    constexpr int kImports = 24;
    constexpr int kReaders = 4;
    constexpr int kMaxReadsPerThread = 100000;  // a bound, should the importer stall
    std::unique_ptr<Store> otherProcess = this->OpenAnother();
    std::atomic<bool> importing{true};
    std::atomic<int> reads{0};
    std::mutex faultsMutex;
    std::vector<std::string> faults;

    std::vector<std::thread> readers;
    for (int r = 0; r < kReaders; ++r) {
        Store& reader = r % 2 == 0 ? *this->store : *otherProcess;
        readers.emplace_back([&, &reader = reader] {
            for (int i = 0; i < kMaxReadsPerThread && importing.load(); ++i) {
                std::string fault;
                try {
                    fault = ReadOnce(reader);
                } catch (const StoreError& error) {
                    fault = error.what();
                }
                ++reads;
                if (!fault.empty()) {
                    std::lock_guard lock(faultsMutex);
                    faults.push_back(fault);
                }
            }
        });
    }
    std::string importFault;
    try {
        for (int g = 1; g <= kImports; ++g) this->store->Import(Generation(g));
    } catch (const StoreError& error) {
        importFault = error.what();
    }
    importing = false;
    for (std::thread& reader : readers) reader.join();

    EXPECT_EQ(importFault, "");
    EXPECT_GT(reads.load(), 0);
    EXPECT_THAT(faults, ::testing::IsEmpty());
    EXPECT_EQ(ReadOnce(*this->store), "");
    EXPECT_EQ(GenerationOf(this->store->FindProject(1042, "Google")->name), kImports);
}

TYPED_TEST(StoreConcurrencyTest, ImportsFromTwoStoresAtOnceQueueAndTheLastWins) {
    // Two processes importing at the same moment must not interleave their rows.
    std::unique_ptr<Store> otherProcess = this->OpenAnother();
    std::string faults[2];
    std::thread first([&] {
        try {
            for (int g = 1; g <= 10; ++g) this->store->Import(Generation(g));
        } catch (const StoreError& error) {
            faults[0] = error.what();
        }
    });
    std::thread second([&] {
        try {
            for (int g = 11; g <= 20; ++g) otherProcess->Import(Generation(g));
        } catch (const StoreError& error) {
            faults[1] = error.what();
        }
    });
    first.join();
    second.join();
    EXPECT_EQ(faults[0], "");
    EXPECT_EQ(faults[1], "");
    EXPECT_EQ(ReadOnce(*this->store), "");
    int last = GenerationOf(this->store->FindProject(1042, "Google")->name);
    EXPECT_TRUE(last == 10 || last == 20) << "gen " << last;
}

}  // namespace
}  // namespace server
