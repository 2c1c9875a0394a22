#pragma once
// One lambda per alternative for std::visit: std::visit(TOverload{[](int) {}, [](double) {}}, v).

template <class... Ts>
struct TOverload : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
TOverload(Ts...) -> TOverload<Ts...>;
