/*
 * Declares PATTERN3 with a list click handler and showSolution, which returns a line by reference.
 */
#pragma once
class PATTERN3 {
public:
    void List1_Click();
    const std::string& showSolution(int line);
};
