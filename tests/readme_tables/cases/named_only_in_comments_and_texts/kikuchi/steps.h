/*
 * Declares toCentre, which gives a Direction for a given View.
 */
#pragma once
Direction toCentre(const View& v);
