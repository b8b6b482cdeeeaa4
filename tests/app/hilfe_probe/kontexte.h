/* Four distinct topic numbers, none of them 0, ten apart. */
#define IDH_START 10
#define IDH_ANTEIL 20
#define IDH_STRASSE 30
#define IDH_TIEF 40
