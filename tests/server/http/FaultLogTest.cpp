#include "server/http/FaultLog.h"

#include <gtest/gtest.h>

namespace server {
namespace {

TEST(FaultLogTest, FindsThePasswordOfAnAddress) {
    EXPECT_EQ(FaultLog::PasswordOf("postgresql://kit:s3cr%40t@db.example:5432/kit"), "s3cr%40t");
    EXPECT_EQ(FaultLog::PasswordOf("postgresql://kit@db.example/kit"), "");
    EXPECT_EQ(FaultLog::PasswordOf("postgresql:///kit?host=/run/pg"), "");
    EXPECT_EQ(FaultLog::PasswordOf("host=db user=kit password=hunter2 dbname=kit"), "hunter2");
    EXPECT_EQ(FaultLog::PasswordOf("host=db password='two words' dbname=kit"), "two words");
    EXPECT_EQ(FaultLog::PasswordOf("sqlite:/var/lib/kit/kit.db"), "");
}

TEST(FaultLogTest, TakesThePasswordOutOfEveryReport) {
    FaultLog log("postgresql://kit:s3cr%40t@db.example:5432/kit");
    EXPECT_EQ(log.Redact("connection to postgresql://kit:s3cr%40t@db.example:5432/kit failed"),
              "connection to postgresql://kit:***@db.example:5432/kit failed");
    // As the database client decoded it, and wherever it turns up.
    EXPECT_EQ(log.Redact("password \"s3cr@t\" rejected"), "password \"***\" rejected");
    // Passwords of other addresses in the text too.
    EXPECT_EQ(log.Redact("tried postgres://a:b@c/d and host=x password=y"),
              "tried postgres://a:***@c/d and host=x password=***");
    EXPECT_EQ(log.Redact("no such table: projects"), "no such table: projects");
}

}  // namespace
}  // namespace server
