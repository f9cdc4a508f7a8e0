/*
 * Declares spotsOf, which turns an Input into a vector of Spot values.
 */
#pragma once
std::vector<Spot> spotsOf(const Input& in);
