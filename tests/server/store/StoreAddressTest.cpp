// The --db address: the forms accepted, the errors for the rest, and the rule that a
// password in it never appears in a message.

#include <arpa/inet.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "SampleData.h"
#include "ScratchFolder.h"
#include "server/store/StoreAddress.h"
#include "support/PostgresCluster.h"

namespace server {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

constexpr const char* kPassword = "Hunter2Pw";

// The message OpenStore (or Parse) fails with, or "" when it does not.
template <typename Open>
std::string ErrorOf(Open open) {
    try {
        open();
    } catch (const StoreError& error) {
        return error.what();
    }
    return "";
}

// A 127.0.0.1 port that refuses connections: bound, never listening, held for the test.
class RefusingPort {
public:
    RefusingPort() : fd_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            ADD_FAILURE() << "no port to refuse on";
        }
        port_ = ntohs(address.sin_port);
    }
    ~RefusingPort() { ::close(fd_); }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int Port() const { return port_; }

private:
    int fd_;
    int port_ = 0;
};

TEST(StoreAddressTest, TheAcceptedFormsAreReadAsTheirBackend) {
    struct Case {
        const char* address;
        StoreAddress::Kind kind;
        const char* target;
    };
    const Case cases[] = {
        {"sqlite:/var/lib/kit/store.db", StoreAddress::Kind::Sqlite, "/var/lib/kit/store.db"},
        {"sqlite:store.db", StoreAddress::Kind::Sqlite, "store.db"},
        {"postgresql://db.internal/kit", StoreAddress::Kind::Postgres,
         "postgresql://db.internal/kit"},
        {"postgres://kit:pw@db.internal:5433/kit?sslmode=require", StoreAddress::Kind::Postgres,
         "postgres://kit:pw@db.internal:5433/kit?sslmode=require"},
    };
    for (const Case& c : cases) {
        StoreAddress address = StoreAddress::Parse(c.address);
        EXPECT_EQ(address.kind(), c.kind) << c.address;
        EXPECT_EQ(address.target(), c.target) << c.address;
    }
}

TEST(StoreAddressTest, OtherFormsAreRefusedNamingTheAcceptedOnesAndNoSecret) {
    struct Case {
        std::string address;
        const char* expected;
    };
    const std::string password = kPassword;
    const Case cases[] = {
        {"", "store address \"\" is not one of sqlite:PATH, postgresql://… or postgres://…"},
        {"/var/lib/kit/store.db", "\"/var/lib/kit/store.db\" is not one of sqlite:PATH"},
        {"mysql://kit:" + password + "@db/kit",
         "\"mysql://db/kit\" is not one of sqlite:PATH, postgresql://… or postgres://…"},
        {"postgresql:/db/kit", "\"postgresql:/db/kit\" is not one of"},
        {"host=db user=kit password=" + password,
         "\"(an address not shown, since it may hold a password)\" is not one of"},
        {"sqlite:", "\"sqlite:\" names no file"},
        {"sqlite::memory:", "\"sqlite::memory:\" is not supported: use a file"},
    };
    for (const Case& c : cases) {
        std::string error = ErrorOf([&] { OpenStore(c.address); });
        EXPECT_THAT(error, HasSubstr(c.expected)) << c.address;
        EXPECT_THAT(error, Not(HasSubstr(kPassword))) << c.address;
    }
}

TEST(StoreAddressTest, RedactedDropsUserInfoQueryAndFragment) {
    struct Case {
        const char* address;
        const char* shown;
    };
    const Case cases[] = {
        {"postgresql://db.internal/kit", "postgresql://db.internal/kit"},
        {"postgresql://kit:Hunter2Pw@db.internal:5432/kit", "postgresql://db.internal:5432/kit"},
        {"postgres://kit@db.internal/kit", "postgres://db.internal/kit"},
        {"postgresql://kit:Hun@ter/2?Pw@db.internal/kit", "postgresql://db.internal/kit"},
        {"postgresql://db.internal/kit?password=Hunter2Pw&sslmode=require",
         "postgresql://db.internal/kit?..."},
        {"postgresql://db.internal/kit#Hunter2Pw", "postgresql://db.internal/kit?..."},
        {"sqlite:/var/lib/kit/store.db", "sqlite:/var/lib/kit/store.db"},
        {"password=Hunter2Pw", "(an address not shown, since it may hold a password)"},
    };
    for (const Case& c : cases) EXPECT_EQ(StoreAddress::Redacted(c.address), c.shown);
}

TEST(StoreAddressTest, WithoutSecretsHidesThePasswordAsWrittenAndDecoded) {
    const std::string address = "postgresql://kit:Hunter%32Pw@db/kit?PassWord=Second%21&x=1";
    EXPECT_EQ(StoreAddress::WithoutSecrets(
                  "a Hunter%32Pw b Hunter2Pw c Second%21 d Second! e kit db", address),
              "a *** b *** c *** d *** e kit db");
}

TEST(StoreAddressTest, OpenStoreOpensAnSqliteFileThatKeepsItsData) {
    ScratchFolder folder;
    const std::string address = "sqlite:" + (folder / "store.db").string();
    {
        std::unique_ptr<Store> store = OpenStore(address);
        store->Migrate();
        store->Import(SampleData());
    }
    EXPECT_TRUE(OpenStore(address)->FindProject(1042, "Google").has_value());
    EXPECT_THAT(ErrorOf([&] { OpenStore("sqlite:" + (folder / "missing/store.db").string()); }),
                HasSubstr("cannot open \"" + (folder / "missing/store.db").string() + "\""));
}

class StoreAddressPostgresTest : public ::testing::Test {
protected:
    void SetUp() override {
        try {
            cluster_ = &testsupport::PostgresCluster::Shared();
        } catch (const std::exception& error) {
            GTEST_FAIL() << error.what();
        }
    }
    testsupport::PostgresCluster* cluster_ = nullptr;
};

TEST_F(StoreAddressPostgresTest, OpenStoreOpensPostgresUnderEitherScheme) {
    const std::string url = cluster_->CreateDatabase();
    {
        std::unique_ptr<Store> store = OpenStore(url);
        store->Migrate();
        store->Import(SampleData());
    }
    std::string shortScheme = "postgres://" + url.substr(std::string("postgresql://").size());
    EXPECT_TRUE(OpenStore(shortScheme)->FindProject(1042, "Google").has_value());
}

TEST_F(StoreAddressPostgresTest, APasswordNeverShowsInAConnectionError) {
    RefusingPort refusing;
    const std::string live = "127.0.0.1:" + std::to_string(cluster_->Port());
    const std::string dead = "127.0.0.1:" + std::to_string(refusing.Port());
    const std::string password = kPassword;
    const std::string addresses[] = {
        "postgresql://kit:" + password + "@" + dead + "/kit",
        "postgresql://" + dead + "/kit?password=" + password,
        "postgresql://postgres:" + password + "@" + live + "/no_such_database",
        "postgresql://kit:" + password + "%zz@" + live + "/kit",  // a broken escape
        "postgresql://kit:Hunter%32Pw@" + live + "/kit?port=notaport",
        "postgres://kit:" + password + "@" + live + "/kit?password=" + password + "&bogus=1",
    };
    for (const std::string& address : addresses) {
        std::string error = ErrorOf([&] { OpenStore(address); });
        EXPECT_THAT(error, HasSubstr("postgresql")) << address;
        EXPECT_THAT(error, Not(HasSubstr(kPassword))) << error;
        EXPECT_THAT(error, Not(HasSubstr("Hunter%32Pw"))) << error;
        EXPECT_THAT(error, HasSubstr("127.0.0.1")) << "the error still names the server";
    }
}

}  // namespace
}  // namespace server
