#pragma once

// Pictures compared pixel for pixel, where a failure shows what differs instead of the pictures' bytes.
#include <gtest/gtest.h>

class QImage;

namespace KeldoraTest {

// Whether `shown` is `expected`, pixel for pixel. Where not, the failure names both sizes, or the
// first pixel that differs with its colour in each, and saves both pictures under the build tree
// ("differing-pictures/<suite>.<test>-<n>-shown.png" and "…-expected.png").
testing::AssertionResult samePicture(const QImage &shown, const QImage &expected);

} // namespace KeldoraTest
