/*
 * Declares the Win window class with four click handlers and one Real field, Rangle.
 */
#pragma once
class Win {
public:
    void Command1_Click();
    std::string Command2_Click();
    void Command3_Click();
    void Command4_Click();
    Real Rangle;
};
