// Names the cases of a parameterised test by their place in the table ("case0", "case1", ...),
// so test lists read well instead of showing the bytes of each case.
#pragma once

#include <gtest/gtest.h>

#include <string>

struct CaseName {
    template <class T>
    std::string operator()(const ::testing::TestParamInfo<T>& info) const {
        return "case" + std::to_string(info.index);
    }
};
