// Import manager: reading the file, record identification, parameters and reporting.
#include "host/framework/NGerenteImportacao_U.h"

#include "host/core/Excecoes.h"
#include "host/data/NLeitorTexto_U.h"
#include "host/framework/NDMClientDataSet_U.h"
#include "host/framework/NDialogos_U.h"
#include "host/framework/NMensagem_U.h"

#include <QFileInfo>

namespace {
constexpr qint64 kPassoProgresso = 1000;
}

TnGerenteImportacao::TnGerenteImportacao() = default;
TnGerenteImportacao::~TnGerenteImportacao() = default;

TnItemImportacao& TnGerenteImportacao::AdicionarItem()
{
    m_itens.push_back(std::make_unique<TnItemImportacao>(this, int(m_itens.size())));
    return *m_itens.back();
}

int TnGerenteImportacao::Erros() const
{
    int n = 0;
    for (const auto& i : m_itens)
        n += i->Erros();
    return n;
}

void TnGerenteImportacao::ValidarIdentificadorRegistro() const
{
    for (size_t a = 0; a < m_itens.size(); ++a)
        for (size_t b = a + 1; b < m_itens.size(); ++b) {
            const TnItemImportacao& x = *m_itens[a];
            const TnItemImportacao& y = *m_itens[b];
            if (x.Delimitador() != y.Delimitador())
                throw Exception(QStringLiteral("Os leiautes \"%1\" e \"%2\" têm delimitadores diferentes.")
                                    .arg(x.ArquivoLayout(), y.ArquivoLayout()));
            if (x.IdInicio() == y.IdInicio() && x.IdTamanho() == y.IdTamanho() && x.IdValor() == y.IdValor())
                throw Exception(QStringLiteral("Os leiautes \"%1\" e \"%2\" têm o mesmo identificador de registro \"%3\".")
                                    .arg(x.ArquivoLayout(), y.ArquivoLayout(), x.IdValor()));
        }
}

bool TnGerenteImportacao::ShowParams()
{
    QStringList vistos;
    for (const auto& item : m_itens)
        for (const TnParamImportacao& p : item->Parametros()) {
            if (vistos.contains(p.Alias.toUpper()))
                continue;
            vistos << p.Alias.toUpper();
            QString valor = Parametro(p.Alias).toString();
            if (!nInputQuery(QStringLiteral("Parâmetros da Importação"), p.Caption, valor))
                return false;
            TnCursorLayoutField conversor;
            conversor.Nome = p.Caption;
            conversor.Tipo = p.Tipo;
            SetParametro(p.Alias, conversor.Converter(valor));
        }
    return true;
}

void TnGerenteImportacao::AbrirArquivo(const QString& arquivo)
{
    if (m_itens.empty())
        throw Exception(QStringLiteral("Nenhum leiaute de importação foi carregado!"));
    m_delimitador = m_itens.front()->Delimitador();
    m_delimitado = !m_delimitador.isEmpty();
    m_leitor = std::make_unique<TnLeitorTexto>(arquivo);
    m_linha = 0;
    m_texto.clear();
    if (OnProgresso)
        OnProgresso(0, m_leitor->Tamanho());
}

void TnGerenteImportacao::FecharArquivo()
{
    if (m_leitor && OnProgresso)
        OnProgresso(m_leitor->Tamanho(), m_leitor->Tamanho());
    m_leitor.reset();
    m_partes.clear();
}

TnItemImportacao* TnGerenteImportacao::Next()
{
    if (!m_leitor)
        throw Exception(QStringLiteral("O arquivo de importação não foi aberto!"));
    while (m_leitor->LerLinha(m_texto)) {
        m_linha = m_leitor->Linha();
        if (OnProgresso && m_linha % kPassoProgresso == 0)
            OnProgresso(m_leitor->BytesLidos(), m_leitor->Tamanho());
        if (QStringView(m_texto).trimmed().isEmpty())
            continue;
        if (m_delimitado)
            Nutildb::DividirLinha(m_texto, m_delimitador, m_partes);
        for (const auto& item : m_itens)
            if (item->Identifica(m_texto, Partes())) {
                item->Proximo();
                return item.get();
            }
    }
    return nullptr;
}

void TnGerenteImportacao::Importar(const QString& arquivo)
{
    AbrirArquivo(arquivo);
    try {
        for (const auto& item : m_itens)
            item->AntesImportar();
        while (TnItemImportacao* item = Next())
            item->ImportarLinha();
        for (const auto& item : m_itens)
            item->DepoisImportar();
    } catch (...) {
        FecharArquivo();
        throw;
    }
    FecharArquivo();
    InformarResumo(arquivo);
}

void TnGerenteImportacao::InformarResumo(const QString& arquivo)
{
    for (const auto& item : m_itens)
        DoMessage(item.get(), ntmInformacao,
                  QStringLiteral("%1: %2 registro(s) lido(s), %3 com erro.")
                      .arg(QFileInfo(arquivo).fileName())
                      .arg(item->Registros())
                      .arg(item->Erros()));
}

void TnGerenteImportacao::DoMessage(TnItemImportacao* item, int tipo, const QString& texto)
{
    if (OnMensagem)
        OnMensagem(item, tipo, texto);
}

void TnGerenteImportacao::DoErro(TnItemImportacao* item, const QString& mensagem, const QString& campo, qint64 linha)
{
    if (OnErro)
        OnErro(item, mensagem, linha > 0 ? linha : m_linha, campo, linha > 0 && linha != m_linha ? QString() : m_texto);
}
