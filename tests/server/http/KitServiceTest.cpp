#include "server/http/KitService.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(KitServiceTest, SignaturesMatchWhole) {
    EXPECT_TRUE(KitService::SameSignature("the signature", "the signature"));
    const char* wrong[] = {"",
                           "the signatur",
                           "the signature ",
                           "the signaturf",
                           "The signature",
                           "the signaturethe signature"};
    for (const char* sent : wrong) {
        EXPECT_FALSE(KitService::SameSignature("the signature", sent)) << sent;
    }
    // A project stored without a signature is never admitted, not even by an empty one.
    EXPECT_FALSE(KitService::SameSignature("", ""));
}

}  // namespace
}  // namespace server
