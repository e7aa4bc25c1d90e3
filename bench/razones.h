#pragma once
// The figures of a benchmark that times the program and its floor in turns: each pair's
// ratio, and the smallest, the median and the largest of them.
#include <algorithm>
#include <cstdio>
#include <vector>

namespace piso {

// Ratios of the program's time to the floor's, run by run: the smallest, the median, the
// largest.
struct Razones {
    std::vector<double> programa, suelo;
    void agrega(double p, double s)
    {
        programa.push_back(p);
        suelo.push_back(s);
    }
    static double mediana(std::vector<double> v)
    {
        std::sort(v.begin(), v.end());
        return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
    }
    std::vector<double> razones() const
    {
        std::vector<double> r;
        for (std::size_t i = 0; i < programa.size(); ++i)
            r.push_back(programa[i] / suelo[i]);
        return r;
    }
    // "program ms (median) floor ms (median) ratio min/median/max".
    void imprime(const char *que) const
    {
        const std::vector<double> r = razones();
        std::printf("%s: %.1f ms   floor %.1f ms (medians of %zu)   ratio min %.2f  median %.2f  max %.2f  "
                    "(goal: within 1.5x)\n",
                    que, mediana(programa), mediana(suelo), programa.size(), *std::min_element(r.begin(), r.end()),
                    mediana(r), *std::max_element(r.begin(), r.end()));
    }
};

} // namespace piso
