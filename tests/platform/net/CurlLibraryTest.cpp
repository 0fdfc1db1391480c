/*
 * Checks that a library opened by name is accepted only if the needed functions are found in it,
 * and that reading an address loads the library that later calls then share.
 */
#include <gtest/gtest.h>

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpAddress.h"

namespace {

struct OpenCase {
    const char* soname;
    bool opens;
};

TEST(CurlLibraryTest, OpensOnlyALibraryWithEveryFunction) {
    for (const OpenCase c : {OpenCase{"libcurl.so.4", true},
                             OpenCase{"libno-such-network-library.so.0", false},
                             OpenCase{"libm.so.6", false}}) {  // present, but not the network library
        CurlLibrary l;
        EXPECT_EQ(CurlLibrary::Open(c.soname, l), c.opens) << c.soname;
        // A refused library must leave at least one of the three pointers null.
        EXPECT_EQ(l.easy_init != nullptr && l.url_get != nullptr && l.free_text != nullptr, c.opens) << c.soname;
    }
}

TEST(CurlLibraryTest, ReadingAnAddressOpensItOnce) {
    EXPECT_TRUE(HttpAddress::IsAllowed("https://game.example/"));
    EXPECT_TRUE(CurlLibrary::Loaded());
    const CurlLibrary* first = CurlLibrary::Get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CurlLibrary::Get(), first);
}

}  // namespace
