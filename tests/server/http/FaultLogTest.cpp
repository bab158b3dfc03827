#include "server/http/FaultLog.h"

#include <gtest/gtest.h>

namespace server {
namespace {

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
    FaultLog keywords("host=db user=kit password=hunter2 dbname=kit");
    EXPECT_EQ(keywords.Redact("could not connect: hunter2?"), "could not connect: ***?");
}

}  // namespace
}  // namespace server
