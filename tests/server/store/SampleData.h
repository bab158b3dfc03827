#pragma once
// Data sets for the store tests, built as records (not read from a data file), so a store
// test does not depend on the reader.
//
// SampleData: three projects. 1042 (Google and Apple) promotes 2002 then 2001; 2001 is on
// Google only, 2002 on Google and Amazon. Records with a position are listed out of position
// order, and ad ids out of name order, so a store that returns them as stored, or sorted by
// anything but position, is caught. 1042 sets its own region answer (true), 2002 sets false,
// 2001 none; the server-wide answer is `regionInEea`.
//
// OtherData: one project, 3001, sharing nothing with SampleData.
//
// Generation(g): the ids of SampleData, with every name and message tagged "gen g" and
// g % 3 + 1 placements, promo messages and creatives: two generations differ everywhere a
// reader could look, so a reader that sees parts of two is caught.

#include <string>

#include "server/store/Records.h"

namespace server {

DataSet SampleData(bool regionInEea = false);
DataSet OtherData();
DataSet Generation(int generation);
std::string GenerationTag(int generation);

}  // namespace server
