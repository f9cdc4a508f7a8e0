/*
 * Declares buildTripletTables, which derives TripletTables from an Input.
 */
#pragma once
TripletTables buildTripletTables(const Input& in);
