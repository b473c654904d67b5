// An overload set of lambdas, for visiting a variant with one line per kind and no
// catch-all: a kind that no line handles is a compile error.
#pragma once

template <typename... Handlers>
struct overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
overloaded(Handlers...) -> overloaded<Handlers...>;
