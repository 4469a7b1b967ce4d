#pragma once

#include "convert/materials/material_context.hpp"

// The converters that the material pass routes to.

namespace quarion::sdiD2Q {

void ConvertElastic(const Source& material, MaterialContext& context);
/// Number 1: the elastic law, or a fluid one for the options that say so.
void ConvertElasticOrFluid(const Source& material, MaterialContext& context);
void ConvertElasticFluid(const Source& material, MaterialContext& context);
void ConvertBlatzKoRubber(const Source& material, MaterialContext& context);
void ConvertNull(const Source& material, MaterialContext& context);
void ConvertSpringMaterial(const Source& material, MaterialContext& context);
/// Number 507: the spring law alone, which its property fills; its stiffness is reported.
void ConvertSpringMaxwell(const Source& material, MaterialContext& context);
void ConvertIsotropicElasticPlastic(const Source& material, MaterialContext& context);
void ConvertSimplifiedJohnsonCook(const Source& material, MaterialContext& context);
/// Numbers 26 and 126: the law and its curves, then the values that both forms share.
void ConvertHoneycombMaterial(const Source& material, MaterialContext& context);
/// Number 99: the law and its damage, then the plain Johnson-Cook values.
void ConvertJohnsonCookOrthotropicDamage(const Source& material, MaterialContext& context);

/// Numbers 24 and 251, and the start of the laws that build on them: law 36 with its functions and
/// failure, or law 44 where the rate constants or too few points leave no hardening curve. Gives 36
/// or 44, or 0 when no law was made.
int ConvertPiecewiseLinearPlasticity(const Source& material, MaterialContext& context);
void ConvertPiecewiseLinear(const Source& material, MaterialContext& context);
/// Number 123.
void ConvertModifiedPiecewiseLinear(const Source& material, MaterialContext& context);
/// Number 105.
void ConvertDamage2(const Source& material, MaterialContext& context);
/// Number 15.
void ConvertJohnsonCook(const Source& material, MaterialContext& context);
/// Number 18.
void ConvertPowerLawPlasticity(const Source& material, MaterialContext& context);
/// Number 103.
void ConvertAnisotropicViscoplastic(const Source& material, MaterialContext& context);
/// Number 157.
void ConvertAnisotropicElasticPlastic(const Source& material, MaterialContext& context);
void ConvertJohnsonHolmquistCeramics(const Source& material, MaterialContext& context);
void ConvertJohnsonHolmquistConcrete(const Source& material, MaterialContext& context);
void ConvertDeshpandeFleckFoam(const Source& material, MaterialContext& context);
void ConvertToughenedAdhesivePolymer(const Source& material, MaterialContext& context);
void ConvertHill3R(const Source& material, MaterialContext& context);
void ConvertGurson(const Source& material, MaterialContext& context);
void ConvertSpotWeldMaterial(const Source& material, MaterialContext& context);
void ConvertPlasticityCompressionTension(const Source& material, MaterialContext& context);
void ConvertGeneralNonlinear6DofBeam(const Source& material, MaterialContext& context);
void ConvertGeneralNonlinear1DofBeam(const Source& material, MaterialContext& context);
void ConvertGeneralSpringDiscreteBeam(const Source& material, MaterialContext& context);
void ConvertArupAdhesive(const Source& material, MaterialContext& context);
void ConvertCohesiveMixedMode(const Source& material, MaterialContext& context);
void ConvertCohesiveElastoplasticRate(const Source& material, MaterialContext& context);
void ConvertStrainRateDependentPlasticity(const Source& material, MaterialContext& context);
void ConvertHillFoam(const Source& material, MaterialContext& context);
void ConvertSimplifiedRubber(const Source& material, MaterialContext& context);
void ConvertSimplifiedRubberWithDamage(const Source& material, MaterialContext& context);
void ConvertSamp1(const Source& material, MaterialContext& context);
void ConvertTabulatedJohnsonCook(const Source& material, MaterialContext& context);

/// Law 88 of a rubber whose loading a specimen gives, with its functions of stress against
/// strain. The converters of the simplified rubbers build on it.
void ConvertToLaw88(const Source& material, MaterialContext& context);

/// A Blatz-Ko rubber that starts from its reference geometry has each part that it is the law of
/// find it through an /XREF of its own, whether or not the part shares the law. Whether it made
/// one.
bool ConvertReferenceGeometry(Conversion& conversion, const Source& material, const Source& part);

/// The equation of state of the part, beside its law and under the law's id.
void ConvertEquationOfState(const Source& material, MaterialContext& context);

// Laws made by converters of their own, on which the ones above build.

/// Makes the /MAT/LAW50 of a honeycomb with its moduli and curves.
void ConvertHoneycomb(const Source& material, MaterialContext& context);
/// Makes the /MAT/LAW44 of a plasticity card from its yield stress, tangent, failure strain and
/// rate constants.
void CreateLaw44(const Source& material, MaterialContext& context);
/// The hardening modulus of law 44 from a card's E and tangent modulus ETAN; not a number when
/// they are equal.
double TangentHardening(const Source& material);
/// How a message names it: "the hardening modulus E*ETAN/(E-ETAN)", in the deck's field names.
std::string TangentHardeningText(const Source& material);
/// Makes the /MAT/PLAS_JOHNS of number 99 with its damage.
void ConvertMaterial99(const Source& material, MaterialContext& context);

void ConvertOrthotropicElastic(const Source& material, MaterialContext& context);
void ConvertPlasticKinematic(const Source& material, MaterialContext& context);
void ConvertShapeMemory(const Source& material, MaterialContext& context);
void ConvertLaminatedGlass(const Source& material, MaterialContext& context);
void ConvertFabric(const Source& material, MaterialContext& context);
void ConvertThreeParameterBarlat(const Source& material, MaterialContext& context);
void ConvertTransverselyAnisotropicElasticPlastic(const Source& material, MaterialContext& context);
void ConvertViscoelastic(const Source& material, MaterialContext& context);
void ConvertLinearElasticDiscreteBeam(const Source& material, MaterialContext& context);
void ConvertNonlinearPlasticDiscreteBeam(const Source& material, MaterialContext& context);
void ConvertNonlinearElasticDiscreteBeam(const Source& material, MaterialContext& context);
void ConvertCableDiscreteBeam(const Source& material, MaterialContext& context);
void ConvertElasticSpringDiscreteBeam(const Source& material, MaterialContext& context);
void ConvertEnhancedCompositeDamage(const Source& material, MaterialContext& context);
void ConvertPlasticityWithDamage(const Source& material, MaterialContext& context);
void ConvertLowDensityFoam(const Source& material, MaterialContext& context);
void ConvertLowDensityViscousFoam(const Source& material, MaterialContext& context);
void ConvertFuChangFoam(const Source& material, MaterialContext& context);
void ConvertMooneyRivlinRubber(const Source& material, MaterialContext& context);
void ConvertCrushableFoam(const Source& material, MaterialContext& context);
void ConvertSoilAndFoam(const Source& material, MaterialContext& context);
void ConvertSoftTissue(const Source& material, MaterialContext& context);
void ConvertHyperelasticRubber(const Source& material, MaterialContext& context);
void ConvertOgdenRubber(const Source& material, MaterialContext& context);
/// Number 801, by the section of the part.
void ConvertSeatbeltMaterial(const Source& material, MaterialContext& context);
void ConvertSeatbelt(const Source& material, MaterialContext& context);
void ConvertSeatbelt2D(const Source& material, MaterialContext& context);

/// The last step of the material pass, when every part's material has its law.
void ConvertNonlocal(Conversion& conversion);
void ConvertKelvinMaxwellViscoelastic(const Source& material, MaterialContext& context);
void ConvertGeneralViscoelastic(const Source& material, MaterialContext& context);

}  // namespace quarion::sdiD2Q
