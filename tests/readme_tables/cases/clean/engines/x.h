/*
 * Declares the list functions Win uses: building, drawing, reading, importing (through a pointer),
 * checking, testing for emptiness, scaling and returning lists.
 */
#pragma once
std::vector<Row> buildList(const Input& in);
void drawList(const std::vector<Row>& rows, Canvas& c);
List readList(const std::string& name);
List* importList(const std::string& path);
bool checkList(const List& l);
bool isEmptyList(const List& l);
double scaleOf(const List& l);
List returnedList(const List& l);
