#pragma once
// A load progress that records the shares it is shown and cancels at the n-th (0: never).
#include "shell/base/LoadProgress.h"

#include <gtest/gtest.h>
#include <vector>

namespace wbtest {

class CancelAt : public wb::LoadProgress {
public:
    explicit CancelAt(int n = 0) : m_n(n) {}
    std::vector<double> shares;

protected:
    void display(double share) override
    {
        shares.push_back(share);
        if (m_n > 0 && int(shares.size()) >= m_n)
            cancel();
    }

private:
    int m_n;
};

// The bar never goes back and ends full; a load worth cancelling reports several times.
inline ::testing::AssertionResult risesToFull(const std::vector<double>& shares, std::size_t atLeast)
{
    if (shares.size() < atLeast)
        return ::testing::AssertionFailure() << shares.size() << " reports, expected at least " << atLeast;
    for (std::size_t i = 1; i < shares.size(); ++i)
        if (shares[i] < shares[i - 1])
            return ::testing::AssertionFailure() << "report " << i << " fell from " << shares[i - 1] << " to " << shares[i];
    if (shares.back() != 1.0)
        return ::testing::AssertionFailure() << "last report " << shares.back();
    return ::testing::AssertionSuccess();
}

// The reports at which the cancel tests stop a load of n reports: the first, the middle and
// the last (the last one comes before anything is replaced).
inline std::vector<int> cancelPoints(std::size_t n)
{
    return {1, int(n / 2) > 1 ? int(n / 2) : 1, int(n)};
}

} // namespace wbtest
