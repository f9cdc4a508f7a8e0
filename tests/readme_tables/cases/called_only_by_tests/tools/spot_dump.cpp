// Exits with 1 when spotsOf finds no spots in a default Input, otherwise 0.
int main() { return spotsOf(Input{}).empty(); }
