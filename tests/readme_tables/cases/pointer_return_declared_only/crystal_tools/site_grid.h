/*
 * Declares siteAt, which returns a pointer to a row's site, and firstSite, which returns a
 * reference.
 */
#pragma once
const Site* siteAt(const Grid& g, int row);
const Site& firstSite(const Grid& g);
