// Hkl3make stores in tables the result of buildTripletTables on the window's input.
void PATTERN3::Hkl3make() { tables = buildTripletTables(in); }
