// First click handler shows the grid's first site, which firstSite returns by reference.
void Utility::Command1_Click() { show(firstSite(grid)); }
